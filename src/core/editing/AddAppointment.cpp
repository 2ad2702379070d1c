#include "core/editing/AddAppointment.h"

#include "core/common/DateReader.h"
#include "core/common/DateText.h"
#include "core/common/TimeReader.h"
#include "core/store/AppointmentTable.h"
#include "core/store/StorableText.h"

namespace pebble {

CreationResult AddAppointment(JournalState& state, const NewAppointment& entry, const RecurrenceChoice& recurrence)
{
    // A text the file cannot hold would make every later save refuse it.
    if (FirstUnstorableCharacter(entry.Description) || FirstUnstorableCharacter(entry.Place))
        return { 0, CreationOutcome::TextNotStorable };
    if (!TryReadTime(entry.StartTimeText))
        return { 0, CreationOutcome::StartTimeUnreadable };
    // Every member lies between this day and a four-digit repeat-until year,
    // so checking the first day is enough.
    if (!TryReadDate(LongDateText(state.CurrentDate)))
        return { 0, CreationOutcome::DayNotStorable };

    // Nothing can change the repeat-until text while this runs, so the date
    // read once here is the date that every member is measured against.
    std::optional<Frequency> step;
    std::optional<Date> repeatUntil;
    if (state.Recurring != False) {
        step = recurrence.SelectedFrequency;
        if (!step)
            return { 0, CreationOutcome::NoFrequency };
        repeatUntil = ReadRepeatUntilDate(recurrence.RepeatUntilText);
        if (!repeatUntil)
            return { 0, CreationOutcome::RepeatUntilUnreadable };
    }

    ReminderFlags reminders {};
    for (std::size_t i = 0; i < reminders.size(); ++i)
        reminders[i] = entry.RemindTicked[i] ? True : False;

    CreationResult result;
    result.Series = step.has_value();
    Date member = state.CurrentDate;
    while (true) {
        if (state.AppointmentCount == MaxAppointmentCount) {
            result.Outcome = CreationOutcome::TableFull;
            return result;
        }
        AppendAppointment(state, entry.Description, entry.Place, entry.StartTimeText, LongDateText(member), reminders);
        ++result.Created;
        if (!step)
            return result;
        member = NextMemberDate(member, *step);
        if (DayDifference(member, *repeatUntil) < 0)
            return result;
    }
}

} // namespace pebble

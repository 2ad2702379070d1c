#include "core/reminders/RemindersOfMinute.h"

#include <array>
#include <cstdint>
#include <string>

#include "core/store/DayAgenda.h"

namespace pebble {

namespace {

struct ReminderKind {
    int flag; // index of the record's RemindN flag
    std::int64_t leadMinutes;
    const char* title;
};

// In the order they are tested.
constexpr std::array<ReminderKind, 5> reminderKinds { {
    { 4, 0, "Reminder" },
    { 0, 5, "5 Minute Reminder" },
    { 1, 15, "15 Minute Reminder" },
    { 2, 30, "30 Minute Reminder" },
    { 3, 60, "1 Hour Reminder" },
} };

} // namespace

void ShowRemindersOfMinute(const JournalState& state, Date minute, MessageBoxes& messageBoxes, Notifier& notifier)
{
    // A message box of this check runs other handlers meanwhile, and a deletion
    // there reloads a shorter table. So besides the count read at the start,
    // every row is checked against the count as it is now before it is read.
    const std::int16_t countAtStart = state.AppointmentCount;
    const auto rowStillThere = [&state](std::int16_t row) { return row < state.AppointmentCount; };

    for (std::int16_t row = 0; row < countAtStart && rowStillThere(row); ++row) {
        if (!SameDay(state.AppointmentTable[row].StartDateAndTime, minute))
            continue;
        for (const ReminderKind& kind : reminderKinds) {
            if (!rowStillThere(row))
                return;
            const Appointment& appointment = state.AppointmentTable[row];
            if (appointment.Remind(kind.flag) != True
                || MinuteDifference(minute, appointment.StartDateAndTime) != kind.leadMinutes)
                continue;
            const std::string text = AppointmentLine(state, row);
            if (state.MessageBoxReminders == 1)
                messageBoxes.Show(text, kind.title, MessageButtons::Ok, MessageIcon::Information);
            else
                notifier.ShowBalloon(BalloonInfoIcon, kind.title, text);
        }
    }
}

} // namespace pebble

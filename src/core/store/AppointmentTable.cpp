#include "core/store/AppointmentTable.h"

#include "core/common/Error.h"
#include "core/store/AppointmentFileLine.h"

namespace pebble {

Appointment& SlotToAppend(JournalState& state)
{
    const auto slot = static_cast<std::size_t>(state.AppointmentCount);
    // The count is a public field; never index past the table whatever it holds.
    if (state.AppointmentTable.size() <= slot)
        state.AppointmentTable.resize(slot + 1);
    return state.AppointmentTable[slot];
}

void CountAppended(JournalState& state)
{
    if (state.AppointmentCount == MaxAppointmentCount)
        throw Error(ErrorNumber::Overflow);
    ++state.AppointmentCount;
}

void AppendOrKeepAsLine(JournalState& state, const Appointment& record)
{
    if (state.AppointmentCount < MaxAppointmentCount) {
        SlotToAppend(state) = record;
        CountAppended(state);
    } else if (record.Deleted == False) {
        static_cast<void>(AppendAppointmentFileLine(state.Unread.lines, record));
    }
}

void AppendAppointment(JournalState& state, std::string_view description, std::string_view place,
    std::string_view startTime, std::string_view startDate, const ReminderFlags& reminders)
{
    // A stale slot is initialised as it stands rather than replaced by a
    // fresh record: Initialize sets every field, and the texts keep their room.
    SlotToAppend(state).Initialize(description, place, startTime, startDate, reminders[0], reminders[1],
        reminders[2], reminders[3], reminders[4]);
    CountAppended(state);
}

} // namespace pebble

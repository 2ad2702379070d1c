#include "core/editing/DeleteAppointment.h"

namespace pebble {

namespace {

// The slot is looked up afresh each time: a save's error box runs the event
// loop, and the table may move in memory meanwhile.
void SetDeleted(JournalState& state, int row, Boolean deleted)
{
    if (row >= 0 && row < state.AppointmentCount)
        state.AppointmentTable[static_cast<std::size_t>(row)].Deleted = deleted;
}

} // namespace

void DeleteAppointment(JournalState& state, int row, const std::function<bool()>& saveAppointments,
    const std::function<void()>& loadAppointments)
{
    SetDeleted(state, row, True);
    if (saveAppointments())
        loadAppointments();
    else
        SetDeleted(state, row, False);
}

} // namespace pebble

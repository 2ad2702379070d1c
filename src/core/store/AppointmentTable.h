#pragma once

#include <cstdint>
#include <string_view>

#include "core/state/JournalState.h"
#include "core/store/Appointment.h"

namespace pebble {

inline constexpr std::int16_t MaxAppointmentCount = 32767;

// Appends a record in three steps: slot AppointmentCount taken (a new slot,
// or a stale one reused as it stands), Initialize on it, then the count
// raised by one. Initialize's conversion error (13) leaves the count as it
// was; raising a count of 32767 is the overflow error (6) and the count
// stays 32767.
void AppendAppointment(JournalState& state, std::string_view description, std::string_view place,
    std::string_view startTime, std::string_view startDate, const ReminderFlags& reminders);

// The first and last of those steps, for a caller that fills every field of
// the slot itself: the slot AppendAppointment would take, and the count raised.
Appointment& SlotToAppend(JournalState& state);
void CountAppended(JournalState& state);

// Appends a whole record; once the table is full, a record not marked
// Deleted is kept as a line with the unread ones instead, which every save
// writes after the table. A record whose text the file cannot hold is left
// out there, as at every save.
void AppendOrKeepAsLine(JournalState& state, const Appointment& record);

} // namespace pebble

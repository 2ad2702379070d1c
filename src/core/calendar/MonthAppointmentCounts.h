#pragma once

#include <array>
#include <string>

#include "core/common/Date.h"
#include "core/state/JournalState.h"

namespace pebble {

// How many appointments each day of the month of `inMonth` holds, by day of
// the month (index 0 stays 0), from one pass over the table.
using MonthAppointmentCounts = std::array<int, 32>;
MonthAppointmentCounts CountMonthAppointments(const JournalState& state, Date inMonth);

// A day's count as a screen reader says it: "no appointments",
// "1 appointment", "3 appointments".
std::string AppointmentCountText(int count);

} // namespace pebble

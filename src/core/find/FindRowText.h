#pragma once

#include <string>

#include "core/store/Appointment.h"

namespace pebble {

// One row of the find window: day, time, description, place and reminders,
// "Tuesday, 12 March 2024, 09:30  Dentist @ High Street  (reminders: 5 minutes
// before, 1 hour before)"; the reminders only where there are some.
std::string FindRowText(const Appointment& record);

// The reminders set, in the order of the time they come at: "1 hour before,
// 5 minutes before, at the start time"; empty when none is set.
std::string ReminderListText(const Appointment& record);

// How many the find window lists: "No appointments match",
// "1 appointment matches", "12 appointments match".
std::string MatchCountText(int count);

} // namespace pebble

#pragma once

#include <array>
#include <string>

namespace pebble {

// What will be reminded, in the words of the reminder boxes and in their
// order on the screen: "Reminders: none", "Reminders: 15 minutes before",
// "Reminders: at the start time, 5 minutes before and 1 hour before".
// `ticked` is by reminder flag: 5, 15, 30 minutes before, 1 hour before, at
// the start time.
std::string ReminderSummary(const std::array<bool, 5>& ticked);

} // namespace pebble

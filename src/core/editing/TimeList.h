#pragma once

#include <string>
#include <vector>

namespace pebble {

// The add dialog's time list holds one entry per step from midnight through
// the day, for the step that MinuteGap names: 0 = 5, 1 = 15, 2 = 30 minutes;
// any other value is taken as 15, the gap the program starts with.
int GapMinutes(int minuteGap);

// The entries for a gap, in time order, each written "h:mm AMPM":
// "12:00 AM", "12:15 AM", ... "11:45 PM" for 15 minutes.
std::vector<std::string> TimeListEntries(int minuteGap);

// The entry a fresh dialog selects, whatever the gap.
inline constexpr int TimeListEntryAtLoad = 36;

} // namespace pebble

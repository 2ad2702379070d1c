#pragma once

#include "core/common/Date.h"

namespace pebble {

// The same day of month `monthIndex` (0 is January) of the same year, or that
// month's last day where it is shorter; the time of day stays.
Date MoveToMonth(Date currentDate, int monthIndex);

// The same month and day in `year`; 29 February becomes 28 February in a
// common year. The time of day stays.
Date MoveToYear(Date currentDate, int year);

} // namespace pebble

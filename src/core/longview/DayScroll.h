#pragma once

#include "core/common/Date.h"

namespace pebble {

// The day scroll bar runs over the days of the month of the first row, day 1
// at the top, and stands on that row's day.
struct DayScrollSetting {
    int Minimum = 1;
    int Maximum = 1;
    int Value = 1;

    friend bool operator==(const DayScrollSetting&, const DayScrollSetting&) = default;
};

DayScrollSetting DayScrollFor(Date currentDate);

// The same month and time of day, on day `day` of the month.
Date MoveToDayOfMonth(Date currentDate, int day);

} // namespace pebble

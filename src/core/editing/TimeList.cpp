/*
 * Maps the stored gap setting to a step in minutes and builds the add dialog's time list by
 * stepping from midnight through the 1440 minutes of one day, naming each time with Time12Text.
 */
#include "core/editing/TimeList.h"

#include "core/common/Date.h"
#include "core/common/DateText.h"

namespace pebble {

int GapMinutes(int minuteGap)
{
    switch (minuteGap) {
    case 0:
        return 5;
    case 2:
        return 30;
    default:
        return 15;
    }
}

std::vector<std::string> TimeListEntries(int minuteGap)
{
    constexpr int minutesPerDay = 24 * 60;
    const int step = GapMinutes(minuteGap);
    std::vector<std::string> entries;
    // 1440 divides evenly by 5, 15 and 30, so the reserve is exact: 288, 96 or 48 entries.
    entries.reserve(minutesPerDay / step);
    const Date midnight;
    for (int minute = 0; minute < minutesPerDay; minute += step)
        entries.push_back(Time12Text(midnight.AddMinutes(minute)));
    return entries;
}

} // namespace pebble

/*
 * Sets the day scroll bar from a date's month, and moves a date to another day of its month by
 * adding the difference in days.
 */
#include "core/longview/DayScroll.h"

namespace pebble {

DayScrollSetting DayScrollFor(Date currentDate)
{
    const CivilDay civil = currentDate.Civil();
    return { 1, DaysInMonth(civil.year, civil.month), civil.day };
}

Date MoveToDayOfMonth(Date currentDate, int day)
{
    // For example, moving from day 20 to day 3 adds -17 days.
    return currentDate.AddDays(day - currentDate.Day());
}

} // namespace pebble

/*
 * Moves a date to another month or year by adding the difference between the target and the date's
 * own month or year.
 */
#include "core/longview/MonthYearMoves.h"

namespace pebble {

Date MoveToMonth(Date currentDate, int monthIndex)
{
    return currentDate.AddMonths(monthIndex + 1 - currentDate.Month());
}

Date MoveToYear(Date currentDate, int year)
{
    return currentDate.AddYears(year - currentDate.Year());
}

} // namespace pebble

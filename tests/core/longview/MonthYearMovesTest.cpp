/*
 * Tests MoveToMonth, which takes a zero-based month index, and MoveToYear; both keep the day and
 * time but clamp the day to the last day of the target month.
 */
#include <gtest/gtest.h>

#include "core/longview/MonthYearMoves.h"

namespace pebble {
namespace {

Date D(int y, int m, int d, int hh = 0, int mm = 0) { return *Date::FromParts(y, m, d, hh, mm); }

TEST(MonthYearMoves, AMonthPickedKeepsTheDayWhereTheMonthHasIt)
{
    constexpr int february = 1;
    // Moving 31 March to February gives the 29th in leap year 2004 and the 28th in 2005.
    EXPECT_EQ(MoveToMonth(D(2004, 3, 31, 14, 30), february), D(2004, 2, 29, 14, 30));
    EXPECT_EQ(MoveToMonth(D(2005, 3, 31), february), D(2005, 2, 28));
    EXPECT_EQ(MoveToMonth(D(2004, 3, 15), 11), D(2004, 12, 15));
    EXPECT_EQ(MoveToMonth(D(2004, 12, 31), 0), D(2004, 1, 31));
    EXPECT_EQ(MoveToMonth(D(2004, 3, 31), 2), D(2004, 3, 31));
}

TEST(MonthYearMoves, AYearPickedKeepsMonthDayAndTime)
{
    // 29 February clamps to the 28th in 2005 but stays the 29th in leap year 2008.
    EXPECT_EQ(MoveToYear(D(2004, 2, 29, 9, 0), 2005), D(2005, 2, 28, 9, 0));
    EXPECT_EQ(MoveToYear(D(2004, 2, 29), 2008), D(2008, 2, 29));
    EXPECT_EQ(MoveToYear(D(2004, 9, 9), 2060), D(2060, 9, 9));
    EXPECT_EQ(MoveToYear(D(2004, 9, 9), 2000), D(2000, 9, 9));
}

} // namespace
} // namespace pebble

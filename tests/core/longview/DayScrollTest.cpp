/*
 * Checks DayScrollFor, which sets a day scroll bar to run from the first to the last day of the
 * current date's month and stand on that date's day. Also checks MoveToDayOfMonth, which moves a
 * date to another day of its month.
 */
#include <gtest/gtest.h>

#include "core/longview/DayScroll.h"

namespace pebble {
namespace {

Date D(int y, int m, int d, int hh = 0, int mm = 0) { return *Date::FromParts(y, m, d, hh, mm); }

TEST(DayScroll, RunsOverTheDaysOfTheMonthAndStandsOnTheDay)
{
    struct Case {
        Date currentDate;
        DayScrollSetting expected;
    };
    // The February cases cover leap years: 2004 and 2000 give 29 days, while 2005 and 2100, a
    // century year not divisible by 400, give 28.
    const Case cases[] = {
        { D(2004, 1, 1), { 1, 31, 1 } },
        { D(2004, 1, 31, 23, 59), { 1, 31, 31 } },
        { D(2004, 2, 29), { 1, 29, 29 } },
        { D(2005, 2, 14), { 1, 28, 14 } },
        { D(2000, 2, 1), { 1, 29, 1 } },
        { D(2100, 2, 1), { 1, 28, 1 } },
        { D(2004, 4, 30), { 1, 30, 30 } },
        { D(2004, 12, 15), { 1, 31, 15 } },
    };
    for (const Case& c : cases) {
        const DayScrollSetting setting = DayScrollFor(c.currentDate);
        EXPECT_EQ(setting, c.expected) << c.currentDate.Year() << "-" << c.currentDate.Month() << "-"
                                       << c.currentDate.Day() << ": " << setting.Maximum << " " << setting.Value;
    }
}

TEST(DayScroll, MovingItKeepsTheMonthAndTheTimeOfDay)
{
    EXPECT_EQ(MoveToDayOfMonth(D(2004, 9, 9, 14, 30), 15), D(2004, 9, 15, 14, 30));
    EXPECT_EQ(MoveToDayOfMonth(D(2004, 12, 31, 8, 0), 1), D(2004, 12, 1, 8, 0));
    EXPECT_EQ(MoveToDayOfMonth(D(2004, 2, 3), 29), D(2004, 2, 29));
}

} // namespace
} // namespace pebble

/*
 * Unit cases for Date. They cover reading parts back, FromParts refusing parts that name no date,
 * and adding months and years with the day clamped. They cover seconds, minutes, hours and days
 * crossing day and year ends, the difference functions, and WeekdayNumber. They also span the
 * range from year 100 to 9999, with one second past its end.
 */
#include <gtest/gtest.h>

#include "core/common/Date.h"

namespace pebble {
namespace {

Date D(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) { return *Date::FromParts(y, m, d, hh, mm, ss); }

TEST(Date, PartsRoundTrip)
{
    const Date date = D(2004, 9, 9, 21, 5, 7);
    EXPECT_EQ(date.Year(), 2004);
    EXPECT_EQ(date.Month(), 9);
    EXPECT_EQ(date.Day(), 9);
    EXPECT_EQ(date.Hour(), 21);
    EXPECT_EQ(date.Minute(), 5);
    EXPECT_EQ(date.Second(), 7);
    EXPECT_EQ(date.DayOfWeek(), Weekday::Thursday);
}

TEST(Date, RefusesPartsThatNameNoDate)
{
    EXPECT_FALSE(Date::FromParts(2004, 2, 30));
    // 2100 is divisible by 100 but not by 400, so it has no 29 February; 2000 does.
    EXPECT_FALSE(Date::FromParts(2100, 2, 29));
    EXPECT_TRUE(Date::FromParts(2000, 2, 29));
    EXPECT_FALSE(Date::FromParts(2004, 13, 1));
    EXPECT_FALSE(Date::FromParts(2004, 0, 1));
    // An hour of 24 or a minute of 60 is refused.
    EXPECT_FALSE(Date::FromParts(2004, 1, 1, 24, 0, 0));
    EXPECT_FALSE(Date::FromParts(2004, 1, 1, 0, 60, 0));
}

struct AddCase {
    Date from;
    // A plain function pointer; the case lambdas capture nothing, so they convert to it.
    Date (*add)(Date);
    Date expected;
};

TEST(Date, Adding)
{
    // Adding months or years clamps the day, so 29 February 2004 plus one year is 28 February 2005
    // but plus four years stays the 29th. The 1582 case shows days run on with no gap there. The
    // last second of 9999 plus one second gives 10000.
    const AddCase cases[] = {
        { D(2004, 1, 31, 10, 30), [](Date d) { return d.AddMonths(1); }, D(2004, 2, 29, 10, 30) },
        { D(2004, 3, 31), [](Date d) { return d.AddMonths(-1); }, D(2004, 2, 29) },
        { D(2004, 12, 15), [](Date d) { return d.AddMonths(1); }, D(2005, 1, 15) },
        { D(2004, 1, 15), [](Date d) { return d.AddMonths(-13); }, D(2002, 12, 15) },
        { D(2004, 2, 29), [](Date d) { return d.AddYears(1); }, D(2005, 2, 28) },
        { D(2004, 2, 29), [](Date d) { return d.AddYears(4); }, D(2008, 2, 29) },
        { D(2004, 12, 31, 23, 59, 59), [](Date d) { return d.AddSeconds(1); }, D(2005, 1, 1) },
        { D(2005, 1, 1), [](Date d) { return d.AddSeconds(-1); }, D(2004, 12, 31, 23, 59, 59) },
        { D(2004, 3, 1, 0, 15), [](Date d) { return d.AddMinutes(-30); }, D(2004, 2, 29, 23, 45) },
        { D(2004, 2, 28, 22), [](Date d) { return d.AddHours(3); }, D(2004, 2, 29, 1) },
        { D(2004, 9, 6, 23, 59), [](Date d) { return d.AddDays(14); }, D(2004, 9, 20, 23, 59) },
        { D(100, 1, 1), [](Date d) { return d.AddDays(-1); }, D(99, 12, 31) },
        { D(9999, 12, 31, 23, 59, 59), [](Date d) { return d.AddSeconds(1); }, D(10000, 1, 1) },
        { D(1582, 10, 4), [](Date d) { return d.AddDays(1); }, D(1582, 10, 5) },
    };
    for (const AddCase& c : cases)
        EXPECT_EQ(c.add(c.from), c.expected);
}

TEST(Date, Differences)
{
    // Day differences count midnights, whatever the times of day.
    EXPECT_EQ(DayDifference(D(2004, 9, 9, 23, 59), D(2004, 9, 10, 0, 1)), 1);
    EXPECT_EQ(DayDifference(D(2004, 9, 10, 0, 1), D(2004, 9, 9, 23, 59)), -1);
    EXPECT_EQ(DayDifference(D(2004, 1, 1), D(2005, 1, 1)), 366);
    // Month differences count month changes, whatever the days: January 2004 to March 2005 is 14,
    // and March 2005 back to December 2004 is -3.
    EXPECT_EQ(MonthDifference(D(2004, 1, 31), D(2005, 3, 1)), 14);
    EXPECT_EQ(MonthDifference(D(2005, 3, 1), D(2004, 12, 31)), -3);
    // One day apart across a year end already counts as one year.
    EXPECT_EQ(YearDifference(D(2004, 12, 31), D(2005, 1, 1)), 1);
    // Whole minutes are compared with the seconds dropped, so 10:55:40 to 11:00:00 and 10:55:00 to
    // 11:00:59 both give 5, and 11:00:30 back to 11:00:00 gives 0.
    EXPECT_EQ(MinuteDifference(D(2004, 1, 1, 10, 55, 40), D(2004, 1, 1, 11, 0, 0)), 5);
    EXPECT_EQ(MinuteDifference(D(2004, 1, 1, 10, 55, 0), D(2004, 1, 1, 11, 0, 59)), 5);
    EXPECT_EQ(MinuteDifference(D(2004, 1, 1, 11, 0, 30), D(2004, 1, 1, 11, 0, 0)), 0);
    EXPECT_EQ(MinuteDifference(D(2004, 1, 1, 23, 50), D(2004, 1, 2, 0, 20)), 30);
    EXPECT_EQ(SecondDifference(D(2004, 1, 1, 23, 59, 59), D(2004, 1, 2)), 1);
    EXPECT_EQ(SecondDifference(D(2004, 1, 2), D(2004, 1, 1, 23, 59, 59)), -1);
    EXPECT_TRUE(SameDay(D(2004, 3, 12), D(2004, 3, 12, 23, 59, 59)));
    EXPECT_FALSE(SameDay(D(2004, 3, 12, 23, 59, 59), D(2004, 3, 13)));
    EXPECT_FALSE(SameDay(D(2004, 3, 12), D(2005, 3, 12)));
}

TEST(Date, WeekdayNumberCountsFromTheFirstDay)
{
    const Date friday = D(2024, 3, 1);
    // The given first day counts as 1: a Friday is the 6th day from Sunday, the 1st from Friday
    // and the 7th from Saturday.
    EXPECT_EQ(friday.WeekdayNumber(Weekday::Sunday), 6);
    EXPECT_EQ(friday.WeekdayNumber(Weekday::Monday), 5);
    EXPECT_EQ(friday.WeekdayNumber(Weekday::Friday), 1);
    EXPECT_EQ(friday.WeekdayNumber(Weekday::Saturday), 7);
    EXPECT_EQ(D(2024, 9, 1).WeekdayNumber(Weekday::Monday), 7);
}

TEST(Date, WorksAcrossTheWholeSupportedRange)
{
    const Date first = D(100, 1, 1);
    const Date last = D(9999, 12, 31, 23, 59, 59);
    // DayDifference ignores the time, so adding it to the first day lands on the last day's
    // midnight.
    EXPECT_EQ(first.AddDays(DayDifference(first, last)), last.Midnight());
    // Adding months keeps day 1 and the time, so January of year 100 plus the month difference
    // lands on 1 December 9999.
    EXPECT_EQ(first.AddMonths(MonthDifference(first, last)), D(9999, 12, 1));
    EXPECT_EQ(last.AddYears(-9899), D(100, 12, 31, 23, 59, 59));
    EXPECT_EQ(first.AddSeconds(SecondDifference(first, last)), last);
    EXPECT_EQ(first.DayOfWeek(), Weekday::Friday);
    EXPECT_EQ(last.DayOfWeek(), Weekday::Friday);
}

} // namespace
} // namespace pebble

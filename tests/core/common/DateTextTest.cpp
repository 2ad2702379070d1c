/*
 * Checks the text forms of a date. The long form has the weekday, an unpadded day and a four-digit
 * year, so year 100 shows as 0100. The 24-hour time is zero-padded, and the short date is
 * day/month/year. The 12-hour time has an unpadded hour, with midnight as 12 AM and noon as 12 PM.
 * MonthFromName takes a full name in any case and refuses the abbreviation tried here.
 */
#include <gtest/gtest.h>

#include "core/common/DateText.h"

namespace pebble {
namespace {

Date D(int y, int m, int d, int hh = 0, int mm = 0) { return *Date::FromParts(y, m, d, hh, mm); }

TEST(DateText, Patterns)
{
    struct Case {
        Date date;
        const char* longDate;
        const char* time24;
        const char* dayMonthYear;
        const char* time12;
    };
    const Case cases[] = {
        { D(2004, 9, 9, 9, 30), "Thursday, 9 September 2004", "09:30", "09/09/2004", "9:30 AM" },
        { D(2004, 3, 12, 21, 5), "Friday, 12 March 2004", "21:05", "12/03/2004", "9:05 PM" },
        { D(2026, 12, 15, 0, 15), "Tuesday, 15 December 2026", "00:15", "15/12/2026", "12:15 AM" },
        { D(2024, 2, 29, 12, 0), "Thursday, 29 February 2024", "12:00", "29/02/2024", "12:00 PM" },
        { D(2021, 8, 1, 11, 59), "Sunday, 1 August 2021", "11:59", "01/08/2021", "11:59 AM" },
        { D(100, 1, 1, 23, 59), "Friday, 1 January 0100", "23:59", "01/01/0100", "11:59 PM" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LongDateText(c.date), c.longDate);
        EXPECT_EQ(Time24Text(c.date), c.time24);
        EXPECT_EQ(DayMonthYearText(c.date), c.dayMonthYear);
        EXPECT_EQ(Time12Text(c.date), c.time12);
    }
    EXPECT_EQ(FourDigitYearText(D(2004, 1, 1)), "2004");
}

TEST(DateText, Names)
{
    EXPECT_EQ(WeekdayName(Weekday::Monday), "Monday");
    EXPECT_EQ(MonthName(12), "December");
    EXPECT_EQ(MonthFromName("september"), 9);
    EXPECT_EQ(MonthFromName("Sept"), std::nullopt);
}

} // namespace
} // namespace pebble

/*
 * Walks every day from 1 January 2000 to 31 December 2100, moving a Date and a separate PlainDay
 * counter forward together. For each day it checks the civil parts and weekday. It checks that
 * TryReadDate turns five text forms of the day into its midnight. It checks month and year adding
 * against PlainAddMonths, and that DayDifference from the start equals the running count.
 */
#include <gtest/gtest.h>

#include "core/common/Date.h"
#include "core/common/DateReader.h"
#include "core/common/DateText.h"
#include "core/common/NumberText.h"

namespace pebble {
namespace {

// An independent calendar: a plain walker over year, month and day.
struct PlainDay {
    int year, month, day;
};

int PlainMonthLength(int year, int month)
{
    if (month == 2) {
        const bool leap = year % 400 == 0 || (year % 100 != 0 && year % 4 == 0);
        return leap ? 29 : 28;
    }
    return (month == 4 || month == 6 || month == 9 || month == 11) ? 30 : 31;
}

PlainDay PlainAddMonths(PlainDay from, int months)
{
    // Months are folded into one index from year 0, so division gives the year and the remainder
    // gives the month.
    int index = from.year * 12 + from.month - 1 + months;
    PlainDay to { index / 12, index % 12 + 1, 0 };
    // The day is clamped to the target month's length, so 31 January 2024 plus one month gives 29
    // February.
    to.day = std::min(from.day, PlainMonthLength(to.year, to.month));
    return to;
}

void ExpectDay(Date date, PlainDay expected)
{
    const CivilDay c = date.Civil();
    ASSERT_EQ(c.year, expected.year);
    ASSERT_EQ(c.month, expected.month);
    ASSERT_EQ(c.day, expected.day);
}

TEST(DateSweep, EveryDayFrom2000To2100)
{
    PlainDay plain { 2000, 1, 1 };
    // The time of day is kept so the checks can show AddMonths keeping it and TryReadDate dropping
    // it to midnight.
    Date date = *Date::FromParts(2000, 1, 1, 13, 45, 10);
    std::int64_t count = 0;
    int weekday = static_cast<int>(Weekday::Saturday); // 1 January 2000
    while (plain.year <= 2100) {
        ExpectDay(date, plain);
        ASSERT_EQ(static_cast<int>(date.DayOfWeek()), weekday);

        const Date midnight = date.Midnight();
        const std::string dayText = NumberText(plain.day);
        const std::string monthName(MonthName(plain.month));
        const std::string yearText = FourDigitYearText(date);
        // The fourth form drops the slashes from day/month/year, so "09/09/2004" becomes
        // "09092004". The fifth writes the day and month without padding.
        const std::string forms[] = {
            " " + DayMonthYearText(date) + " ",
            LongDateText(date),
            dayText + " " + monthName + " " + yearText,
            DayMonthYearText(date).substr(0, 2) + DayMonthYearText(date).substr(3, 2) + yearText,
            std::to_string(plain.day) + "/" + std::to_string(plain.month) + "/" + yearText,
        };
        for (const std::string& form : forms)
            ASSERT_EQ(TryReadDate(form), midnight) << form;

        for (int months : { 1, 5, 12, 13, -1, -12, -25 }) {
            ExpectDay(date.AddMonths(months), PlainAddMonths(plain, months));
            ASSERT_EQ(date.AddMonths(months).SecondOfDay(), date.SecondOfDay());
        }
        ExpectDay(date.AddYears(1), PlainAddMonths(plain, 12));
        ExpectDay(date.AddYears(-3), PlainAddMonths(plain, -36));
        ASSERT_EQ(DayDifference(*Date::FromParts(2000, 1, 1), date), count);

        date = date.AddDays(1);
        ++count;
        // This only works if the Weekday values follow one another in order and wrap at 7.
        weekday = (weekday + 1) % 7;
        if (++plain.day > PlainMonthLength(plain.year, plain.month)) {
            plain.day = 1;
            if (++plain.month > 12) {
                plain.month = 1;
                ++plain.year;
            }
        }
    }
}

} // namespace
} // namespace pebble

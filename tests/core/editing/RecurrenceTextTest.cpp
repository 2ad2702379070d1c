/*
 * Checks the one-line summary of a series and the default end date the dialog proposes. The
 * summary is a frequency word, then "until" and the end date as dd/mm/yyyy.
 */
#include <gtest/gtest.h>

#include "core/editing/RecurrenceText.h"

namespace pebble {
namespace {

Date D(int y, int m, int d, int hh = 0) { return *Date::FromParts(y, m, d, hh, 0); }

TEST(RecurrenceText, NamesHowOftenAndTheLastDay)
{
    const std::pair<Frequency, const char*> cases[] = {
        { Frequency::OnceADay, "Daily until 23/03/2027" },
        { Frequency::OnceAWeek, "Weekly until 23/03/2027" },
        { Frequency::OnceAFortnight, "Fortnightly until 23/03/2027" },
        { Frequency::OnceAMonth, "Monthly until 23/03/2027" },
        { Frequency::OnceAYear, "Yearly until 23/03/2027" },
    };
    for (const auto& [frequency, text] : cases)
        EXPECT_EQ(RecurrenceText(frequency, D(2027, 3, 23)), text);
}

TEST(RecurrenceText, TheDefaultEndIsThreeMonthsOnAtTheMonthsLastDayAtMost)
{
    // The default end is three months on, and the hour is ignored. A 30 November start gives 28
    // February, or 29 February in a leap year, because February has no 30th.
    EXPECT_EQ(DefaultRepeatUntilText(D(2026, 12, 23, 14)), "23/03/2027");
    EXPECT_EQ(DefaultRepeatUntilText(D(2026, 11, 30)), "28/02/2027");
    EXPECT_EQ(DefaultRepeatUntilText(D(2023, 11, 30)), "29/02/2024");
}

} // namespace
} // namespace pebble

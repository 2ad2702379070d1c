#include <gtest/gtest.h>

#include "core/calendar/CalendarYearBox.h"

namespace pebble {
namespace {

Date D(int y, int m, int d) { return *Date::FromParts(y, m, d); }

TEST(CalendarYearBox, KeepsTheSpinnersYearsAndPutsTheCurrentYearInPlaceOfOthers)
{
    const Date now = D(2024, 6, 1);
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        { "2024", std::nullopt }, { "2000", std::nullopt }, { "2050", std::nullopt },
        { "2051", std::nullopt }, { "2100", std::nullopt },
        { " 2031", std::nullopt }, // leading blanks are read over
        { "2004x", std::nullopt }, // judged by its leading number
        { "1999", "2024" }, { "2101", "2024" }, { "2100.5", "2024" }, { "1999.9", "2024" }, { "2", "2024" },
        { "", "2024" }, { "abc", "2024" }, { "-2024", "2024" },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(CalendarYearBoxReplacement(text, now), expected) << '"' << text << '"';
}

// The spinner reaches a current year outside 2000 to 2100, so the box takes
// it too, and putting it back is the end of the change.
TEST(CalendarYearBox, CurrentYearOutsideTheUsualYearsStays)
{
    EXPECT_EQ(CalendarYearBoxReplacement("1999", D(1999, 12, 31)), std::nullopt);
    EXPECT_EQ(CalendarYearBoxReplacement("1998", D(1999, 12, 31)), "1999");
    EXPECT_EQ(CalendarYearBoxReplacement("2100", D(2101, 1, 1)), std::nullopt);
    EXPECT_EQ(CalendarYearBoxReplacement("2102", D(2101, 1, 1)), "2101");
}

} // namespace
} // namespace pebble

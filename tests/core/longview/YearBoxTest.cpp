/*
 * Checks the year box's helpers against a fixed clock. YearBoxReplacement gives the text that must
 * replace the box's contents, or nullopt when the text may stand. YearScrollRange gives the
 * scroll's bounds, widened to take in the current year. YearTextFromScroll writes a scroll
 * position as the box's text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/longview/YearBox.h"

namespace pebble {
namespace {

// Dereferences FromParts' optional result, so every call here must name a real date.
Date D(int y, int m, int d) { return *Date::FromParts(y, m, d); }

TEST(YearBox, ATextOutside2000To2050GivesWayToTheCurrentYear)
{
    struct Case {
        const char* text;
        std::optional<std::string> replacement;
    };
    // Every case takes 1 June 2025 as now. Text rejected for any reason becomes "2025", and text
    // whose leading number lies in 2000..2050 inclusive, after leading spaces, stands.
    const Case cases[] = {
        { "", "2025" },         // cleared
        { "2", "2025" },        // the first digit typed over the selection
        { "abc", "2025" },
        { "1999", "2025" },
        { "2051", "2025" },
        { "2050.5", "2025" },
        { "99999999999", "2025" },
        { "-2004", "2025" },
        { "2000", std::nullopt },
        { "2050", std::nullopt },
        { "2015", std::nullopt },
        { " 2015", std::nullopt },
        { "2004x", std::nullopt }, // judged by its leading number
        { "2025", std::nullopt },
    };
    for (const Case& c : cases)
        EXPECT_EQ(YearBoxReplacement(c.text, D(2025, 6, 1)), c.replacement) << '"' << c.text << '"';
}

TEST(YearBox, ACurrentYearOutsideTheRangeStandsSoTheBoxSettles)
{
    // Whatever a current year outside 2000..2050 puts in the box must stand on the next check, or
    // the box would keep rewriting itself.
    for (const Date now : { D(2060, 1, 1), D(1970, 1, 1) }) {
        const std::optional<std::string> replacement = YearBoxReplacement("", now);
        ASSERT_TRUE(replacement.has_value());
        EXPECT_EQ(YearBoxReplacement(*replacement, now), std::nullopt) << *replacement;
        EXPECT_EQ(YearBoxReplacement("2015", now), std::nullopt);
    }
    // The current year stands even outside the range, but its neighbour does not: 2061 gives way
    // to "2060".
    EXPECT_EQ(YearBoxReplacement("2060", D(2060, 1, 1)), std::nullopt);
    EXPECT_EQ(YearBoxReplacement("2061", D(2060, 1, 1)), "2060");
}

TEST(YearBox, TheYearScrollReachesTheCurrentYear)
{
    // The default span 2000..2100 is stretched at whichever end misses the current year: 1970
    // lowers the start, and 2150 raises the end.
    EXPECT_EQ(YearScrollRange(D(2025, 6, 1)), (YearRange { 2000, 2100 }));
    EXPECT_EQ(YearScrollRange(D(1970, 1, 1)), (YearRange { 1970, 2100 }));
    EXPECT_EQ(YearScrollRange(D(2150, 1, 1)), (YearRange { 2000, 2150 }));
}

TEST(YearBox, TheScrollWritesFourDigits)
{
    EXPECT_EQ(YearTextFromScroll(2004), "2004");
    EXPECT_EQ(YearTextFromScroll(2100), "2100");
}

} // namespace
} // namespace pebble

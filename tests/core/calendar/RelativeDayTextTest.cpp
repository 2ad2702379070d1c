/*
 * Checks the phrase for a signed day count, where positive counts are past days and negative ones
 * future days, and for a day seen from now. Counts of 0, 1, 2, 7 and 14 in either direction have
 * their own phrases, other counts up to 31 use the number with a leading blank, and larger ones
 * give an empty text. The date form counts midnights, so times of day do not matter. Distances
 * outside a 16-bit count give an empty text instead of wrapping round.
 */
#include <gtest/gtest.h>

#include "core/calendar/RelativeDayText.h"

namespace pebble {
namespace {

TEST(RelativeDayText, Phrases)
{
    const std::pair<int, const char*> cases[] = {
        { 0, "Today" }, { -1, "Tomorrow" }, { -2, "The day after tomorrow" }, { -7, "A week from today" },
        { -14, "A fortnight from today" }, { 1, "Yesterday" }, { 2, "The day before yesterday" },
        { 7, "A week ago" }, { 14, "A fortnight ago" }, { 3, " 3 days ago" }, { 8, " 8 days ago" },
        { 31, " 31 days ago" }, { -3, " 3 days from now" }, { -12, " 12 days from now" },
        { -31, " 31 days from now" }, { 32, "" }, { -32, "" }, { 365, "" }, { 32767, "" }, { -32768, "" },
    };
    for (const auto& [n, expected] : cases)
        EXPECT_EQ(RelativeDayText(static_cast<std::int16_t>(n)), expected) << n;
}

TEST(RelativeDayText, OfADaySeenFromNow)
{
    // Now is the last second of the 15th, so the 16th at 00:00:01 is one midnight away and reads
    // "Tomorrow".
    const Date now = *Date::FromParts(2024, 3, 15, 23, 59, 59);
    EXPECT_EQ(RelativeDayText(*Date::FromParts(2024, 3, 15), now), "Today");
    EXPECT_EQ(RelativeDayText(*Date::FromParts(2024, 3, 16, 0, 0, 1), now), "Tomorrow");
    EXPECT_EQ(RelativeDayText(*Date::FromParts(2024, 3, 12, 23, 59), now), " 3 days ago");
    // Further apart than a 16-bit day count reaches: empty, not wrapped round.
    EXPECT_EQ(RelativeDayText(*Date::FromParts(2100, 1, 1), *Date::FromParts(1970, 1, 1)), "");
    EXPECT_EQ(RelativeDayText(*Date::FromParts(1970, 1, 1), *Date::FromParts(2100, 1, 1)), "");
    // 65536 days back would wrap to 0, "Today".
    const Date day = *Date::FromParts(2000, 1, 1);
    // 65536 days is 2 to the 16th, which a 16-bit count would truncate to 0.
    EXPECT_EQ(RelativeDayText(day, day.AddDays(65536)), "");
}

} // namespace
} // namespace pebble

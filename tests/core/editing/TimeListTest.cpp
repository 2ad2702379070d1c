/*
 * Checks the start-time lists offered for each gap setting. Gaps 0, 1 and 2 step by 5, 15 and 30
 * minutes, so 288, 96 and 48 entries cover the day. Each list starts at 12:00 AM and is written on
 * the 12-hour clock.
 */
#include <gtest/gtest.h>

#include "core/editing/TimeList.h"

namespace pebble {
namespace {

TEST(TimeList, HoldsOneEntryPerStepThroughTheDay)
{
    struct Case {
        int gap;
        std::size_t size;
        const char* last;
        std::size_t nineAm;
        const char* atLoad;
    };
    // TimeListEntryAtLoad is one index shared by all lists. It sits 36 steps from midnight: 36
    // times 5, 15 or 30 minutes gives 3:00 AM, 9:00 AM or 6:00 PM.
    const Case cases[] = {
        { 0, 288, "11:55 PM", 108, "3:00 AM" },
        { 1, 96, "11:45 PM", 36, "9:00 AM" },
        { 2, 48, "11:30 PM", 18, "6:00 PM" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        const std::vector<std::string> entries = TimeListEntries(c.gap);
        ASSERT_EQ(entries.size(), c.size);
        EXPECT_EQ(entries.front(), "12:00 AM");
        EXPECT_EQ(entries.back(), c.last);
        EXPECT_EQ(entries[c.nineAm], "9:00 AM");
        EXPECT_EQ(entries[TimeListEntryAtLoad], c.atLoad);
    }
}

TEST(TimeList, WritesTheTwelveHourClockAroundNoonAndMidnight)
{
    // Hours after noon restart at 1, while the noon and midnight hours are written as 12.
    const std::vector<std::string> entries = TimeListEntries(1);
    EXPECT_EQ(entries[1], "12:15 AM");
    EXPECT_EQ(entries[4], "1:00 AM");
    EXPECT_EQ(entries[39], "9:45 AM");
    EXPECT_EQ(entries[40], "10:00 AM");
    EXPECT_EQ(entries[47], "11:45 AM");
    EXPECT_EQ(entries[48], "12:00 PM");
    EXPECT_EQ(entries[52], "1:00 PM");
}

} // namespace
} // namespace pebble

#include <gtest/gtest.h>

#include "core/editing/GapChange.h"

namespace pebble {
namespace {

TEST(GapChange, CoarserGoesToNineInTheMorningFinerKeepsTheTime)
{
    struct Case {
        int oldGap;
        int newGap;
        int oldIndex;
        int newIndex;
    };
    const Case cases[] = {
        { 1, 0, 59, 177 },  // 2:45 PM stays 2:45 PM
        { 1, 2, 59, 18 },   // to 9:00 AM
        { 2, 1, 47, 94 },   // 11:30 PM stays 11:30 PM
        { 2, 0, 47, 282 },
        { 0, 1, 5, 36 },
        { 0, 2, 287, 18 },
        { 1, 1, 59, 59 },   // the gap in force keeps its selection
        { 0, 0, 0, 0 },
        { 2, 0, -1, -1 },   // a typed time is kept towards a finer gap
        { 1, 0, -1, -1 },
        { 1, 1, -1, -1 },
        { 0, 2, -1, 18 },   // but a coarser gap still goes to 9:00 AM
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.oldGap << " to " << c.newGap << " from " << c.oldIndex);
        EXPECT_EQ(IndexAfterGapChange(c.oldGap, c.newGap, c.oldIndex), c.newIndex);
    }
}

} // namespace
} // namespace pebble

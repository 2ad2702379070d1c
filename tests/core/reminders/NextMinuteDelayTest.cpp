/*
 * Checks DelayToNextMinute, which, given a time and the length of a minute, returns the wait until
 * just past the start of the next minute; each case sets 09:00 on 12 March 2004 at a given second.
 */
#include "core/reminders/NextMinuteDelay.h"

#include <chrono>

#include <gtest/gtest.h>

namespace pebble {
namespace {

using std::chrono::milliseconds;

struct DelayCase {
    int second;
    milliseconds minute;
    milliseconds delay;
};

class NextMinuteDelayTest : public ::testing::TestWithParam<DelayCase> { };

TEST_P(NextMinuteDelayTest, FiresJustAfterTheNextMinuteBegins)
{
    const Date now = *Date::FromParts(2004, 3, 12, 9, 0, GetParam().second);
    EXPECT_EQ(DelayToNextMinute(now, GetParam().minute), GetParam().delay);
}

// At second 45 of a 60000 ms minute, 15000 ms remain, plus a 100 ms margin, giving 15100. With a
// 600 ms minute the margin shrinks to 1: second 30 leaves 300, giving 301.
INSTANTIATE_TEST_SUITE_P(Seconds, NextMinuteDelayTest,
    ::testing::Values(DelayCase { 0, milliseconds(60000), milliseconds(60100) },
        DelayCase { 45, milliseconds(60000), milliseconds(15100) },
        DelayCase { 59, milliseconds(60000), milliseconds(1100) },
        // A shortened minute keeps the proportions.
        DelayCase { 30, milliseconds(600), milliseconds(301) }));

} // namespace
} // namespace pebble

#include "core/common/Clock.h"

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace pebble {
namespace {

// The system clock's offset is how far its local time is ahead of UTC.
TEST(SystemClockTest, LocalTimeLessItsOffsetIsUtc)
{
    const char* before = std::getenv("TZ");
    const std::string saved = before ? before : "";
    ::setenv("TZ", "IST-5:30", 1);
    ::tzset();
    const LocalTime now = SystemClock().NowWithOffset();
    const Date utc = UtcNow();
    if (before)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    EXPECT_EQ(now.utcOffsetMinutes, 330);
    EXPECT_LE(SecondDifference(now.Utc(), utc), 2);
    EXPECT_GE(SecondDifference(now.Utc(), utc), 0);
}

} // namespace
} // namespace pebble

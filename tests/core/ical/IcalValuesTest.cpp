/*
 * Checks the iCalendar value readers: unescaping of text, reading of dates and date-times, and
 * reading of signed durations into seconds, each with inputs they must reject.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/ical/IcalValues.h"

namespace pebble {
namespace {

TEST(UnescapedText, UndoesEachEscapeOnce)
{
    // Each backslash pair is undone once, so the doubled one before n leaves a backslash and n
    // rather than a newline; both n and N give a newline, while a backslash before a colon stays,
    // as does a lone one at the end.
    EXPECT_EQ(UnescapedText("a\\\\n\\, b\\;c\\nd\\Ne\\:f\\"), "a\\n, b;c\nd\ne\\:f\\");
}

TEST(ReadIcalTime, ReadsDatesAndDateTimes)
{
    const std::optional<IcalTime> date = ReadIcalTime("20040229");
    ASSERT_TRUE(date);
    EXPECT_TRUE(date->dateOnly);
    EXPECT_EQ(date->wall, *Date::FromParts(2004, 2, 29));
    const std::optional<IcalTime> utc = ReadIcalTime("20040312T093060Z");
    ASSERT_TRUE(utc);
    EXPECT_TRUE(utc->utc);
    EXPECT_FALSE(utc->dateOnly);
    // A seconds field of 60 is expected to read as 59, and the trailing Z sets utc.
    EXPECT_EQ(utc->wall, *Date::FromParts(2004, 3, 12, 9, 30, 59));
    for (const char* bad : { "", "2004031", "20050229", "20040312T0930", "20040312 093000", "20040312T250000",
             "20040312T093000ZZ", "2004-03-12" })
        EXPECT_EQ(ReadIcalTime(bad).has_value(), false) << bad;
}

TEST(ReadIcalDuration, ReadsEveryForm)
{
    EXPECT_EQ(ReadIcalDuration("-PT15M"), -900);
    EXPECT_EQ(ReadIcalDuration("PT0S"), 0);
    EXPECT_EQ(ReadIcalDuration("+P1W"), 7 * 86400);
    EXPECT_EQ(ReadIcalDuration("-P0DT1H0M0S"), -3600);
    EXPECT_EQ(ReadIcalDuration("p1dt2h"), 86400 + 7200);
    for (const char* bad : { "", "P", "PT", "-PT5", "PT5D", "P5H", "15M", "PT1H5" })
        EXPECT_EQ(ReadIcalDuration(bad), std::nullopt) << bad;
}

} // namespace
} // namespace pebble

#include "core/shell/BalloonText.h"

#include <string>

#include <gtest/gtest.h>

namespace pebble {
namespace {

TEST(CutToCharacters, CountsCharactersNotBytes)
{
    // "é" is two bytes and "€" three; none may be split.
    std::string title;
    for (int i = 0; i < 40; ++i)
        title += "é€";
    const std::string cut = CutToCharacters(title, BalloonTitleLimit);
    std::string expected;
    for (int i = 0; i < 31; ++i)
        expected += "é€";
    expected += "é";
    EXPECT_EQ(cut, expected);
}

TEST(NotificationBody, EscapesMarkupOnlyForAServerThatReadsIt)
{
    EXPECT_EQ(NotificationBody("Tea & <cake> > 2", true), "Tea &amp; &lt;cake&gt; &gt; 2");
    EXPECT_EQ(NotificationBody("Tea & <cake> > 2", false), "Tea & <cake> > 2");
}

TEST(NotificationBody, LineEndsBecomeLineFeeds)
{
    EXPECT_EQ(NotificationBody("09:30 Dentist\r\n14:00 Team meeting", true), "09:30 Dentist\n14:00 Team meeting");
    // A cut can fall between CR and LF.
    EXPECT_EQ(NotificationBody("09:30 Dentist\r", false), "09:30 Dentist");
}

} // namespace
} // namespace pebble

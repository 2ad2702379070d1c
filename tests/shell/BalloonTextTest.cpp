/*
 * Checks that CutToCharacters keeps a prefix of at most a limit of characters, counting UTF-8
 * characters rather than bytes. Also checks that NotificationBody escapes markup only when asked
 * and turns line ends into line feeds. The cut cases expect 63 characters kept under
 * BalloonTitleLimit and 255 under BalloonTextLimit.
 */
#include "shell/BalloonText.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace pebble {
namespace {

struct CutCase {
    std::size_t length;
    std::size_t limit;
    std::size_t expectedLength;
};

// Lets gtest print a failing case as its length, CutAt and its limit.
std::ostream& operator<<(std::ostream& out, const CutCase& c)
{
    return out << c.length << "CutAt" << c.limit;
}

class CutToCharactersTest : public ::testing::TestWithParam<CutCase> { };

TEST_P(CutToCharactersTest, KeepsAtMostTheLimit)
{
    const CutCase& c = GetParam();
    // Letters cycle from a to z, so every expected result is just a prefix of the input.
    std::string text;
    for (std::size_t i = 0; i < c.length; ++i)
        text += static_cast<char>('a' + i % 26);
    EXPECT_EQ(CutToCharacters(text, c.limit), text.substr(0, c.expectedLength));
}

INSTANTIATE_TEST_SUITE_P(TitleAndText, CutToCharactersTest,
    ::testing::Values(CutCase { 62, BalloonTitleLimit, 62 }, CutCase { 63, BalloonTitleLimit, 63 },
        CutCase { 64, BalloonTitleLimit, 63 }, CutCase { 300, BalloonTitleLimit, 63 },
        CutCase { 255, BalloonTextLimit, 255 }, CutCase { 256, BalloonTextLimit, 255 },
        CutCase { 1000, BalloonTextLimit, 255 }, CutCase { 0, BalloonTextLimit, 0 }));

TEST(CutToCharacters, CountsCharactersNotBytes)
{
    // "é" is two bytes and "€" three; none may be split.
    std::string title;
    for (int i = 0; i < 40; ++i)
        title += "é€";
    // 40 pairs make 80 characters; keeping 63 leaves 31 whole pairs and one more é, which is 157
    // bytes.
    const std::string cut = CutToCharacters(title, BalloonTitleLimit);
    std::string expected;
    for (int i = 0; i < 31; ++i)
        expected += "é€";
    expected += "é";
    EXPECT_EQ(cut, expected);
}

TEST(NotificationBody, EscapesMarkupOnlyForAServerThatReadsIt)
{
    // The flag says whether the server reads markup; only then do &, < and > become entities.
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

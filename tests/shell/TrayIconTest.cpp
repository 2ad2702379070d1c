/*
 * Checks TrayIcon's tooltip and icon, and how it sizes its notify data from the shell version
 * reported by the function given to its constructor: 504 from version 6 up, 488 at 5, and 88 at 4
 * and below. The size stays 0 until chosen, and whichever of ShowBalloon or AddTrayIcon comes
 * first chooses it for good.
 */
#include "shell/TrayIcon.h"

#include <ostream>

#include <gtest/gtest.h>

namespace pebble {
namespace {

TEST(TrayIcon, CarriesTheProgramsIconAndTip)
{
    TrayIcon tray([] { return 6; });
    EXPECT_EQ(tray.Icon().toolTip(), QStringLiteral("pebbleJOURNAL"));
    EXPECT_FALSE(tray.Icon().icon().isNull());
    EXPECT_EQ(tray.Icon().icon().pixmap(22).size(), QSize(22, 22));
}

struct ShellCase {
    int majorVersion;
    std::int32_t expectedSize;
};

std::ostream& operator<<(std::ostream& out, const ShellCase& c)
{
    return out << "Version" << c.majorVersion;
}

class NotifyDataSizeTest : public ::testing::TestWithParam<ShellCase> { };

TEST_P(NotifyDataSizeTest, FollowsTheShellVersion)
{
    TrayIcon tray([] { return GetParam().majorVersion; });
    EXPECT_EQ(tray.NotifyDataSize(), 0);
    tray.ChooseNotifyDataSize();
    EXPECT_EQ(tray.NotifyDataSize(), GetParam().expectedSize);
}

INSTANTIATE_TEST_SUITE_P(Versions, NotifyDataSizeTest,
    ::testing::Values(ShellCase { 10, 504 }, ShellCase { 6, 504 }, ShellCase { 5, 488 }, ShellCase { 4, 88 },
        ShellCase { 0, 88 }));

TEST(TrayIcon, SizeIsChosenOnTheFirstUseAndKept)
{
    int version = 5;
    // The function reads version by reference, so the test can change what the shell reports
    // between calls.
    TrayIcon balloonFirst([&] { return version; });
    balloonFirst.ShowBalloon(BalloonInfoIcon, "Title", "Text"); // no icon in a tray: dropped silently
    version = 4;
    balloonFirst.ShowBalloon(BalloonInfoIcon, "Title", "Text");
    balloonFirst.AddTrayIcon();
    // The size was chosen at version 5 by the first balloon; the later switch to 4 is ignored.
    EXPECT_EQ(balloonFirst.NotifyDataSize(), 488);

    TrayIcon iconFirst([&] { return version; });
    iconFirst.AddTrayIcon();
    version = 6;
    iconFirst.ShowBalloon(BalloonInfoIcon, "Title", "Text");
    EXPECT_EQ(iconFirst.NotifyDataSize(), 88);
}

} // namespace
} // namespace pebble

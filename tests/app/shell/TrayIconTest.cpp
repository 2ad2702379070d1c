/*
 * A TrayIcon takes a notifier and a callback giving the shell's major version. On first use it
 * picks a notify data size from that version and with it a balloon route, and balloons on the
 * desktop-notification route reach the notifier, which RecordingNotifier records. The tests check
 * the icon and tip, the size and route for each version, that the first choice is kept, and how
 * long titles and texts are cut.
 */
#include "app/shell/TrayIcon.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "support/RecordingMessageBoxes.h"

namespace pebble {
namespace {

using testing::RecordingNotifier;

TEST(TrayIcon, CarriesTheProgramsIconAndTip)
{
    RecordingNotifier notifications;
    // The callback reports shell version 6.
    TrayIcon tray(notifications, [] { return 6; });
    EXPECT_EQ(tray.Icon().toolTip(), QStringLiteral("pebbleJOURNAL"));
    EXPECT_FALSE(tray.Icon().icon().isNull());
    EXPECT_EQ(tray.Icon().icon().pixmap(22).size(), QSize(22, 22));
}

struct ShellCase {
    int majorVersion;
    std::int32_t expectedSize;
    BalloonRoute expectedRoute;
};

std::ostream& operator<<(std::ostream& out, const ShellCase& c)
{
    return out << "Version" << c.majorVersion;
}

class NotifyDataSizeTest : public ::testing::TestWithParam<ShellCase> { };

TEST_P(NotifyDataSizeTest, FollowsTheShellVersionAndDecidesWhereBalloonsGo)
{
    RecordingNotifier notifications;
    TrayIcon tray(notifications, [] { return GetParam().majorVersion; });
    // Zero until a size is chosen.
    EXPECT_EQ(tray.NotifyDataSize(), 0);
    tray.ChooseNotifyDataSize();
    EXPECT_EQ(tray.NotifyDataSize(), GetParam().expectedSize);
    EXPECT_EQ(tray.Route(), GetParam().expectedRoute);

    tray.ShowBalloon(BalloonInfoIcon, "Reminder", "Tea (16:00)");
    // Only the desktop-notification route reaches the notifier; the tray-balloon and None routes
    // record nothing.
    EXPECT_EQ(notifications.shown.size(), GetParam().expectedRoute == BalloonRoute::DesktopNotifications ? 1u : 0u);
}

// Versions 10 and 6 give 504 and desktop notifications, 5 gives 488 and tray balloons, and 4 and 0
// give 88 and no balloons.
INSTANTIATE_TEST_SUITE_P(Versions, NotifyDataSizeTest,
    ::testing::Values(ShellCase { 10, 504, BalloonRoute::DesktopNotifications },
        ShellCase { 6, 504, BalloonRoute::DesktopNotifications }, ShellCase { 5, 488, BalloonRoute::TrayBalloon },
        ShellCase { 4, 88, BalloonRoute::None }, ShellCase { 0, 88, BalloonRoute::None }));

TEST(TrayIcon, SizeIsChosenOnTheFirstUseAndKept)
{
    RecordingNotifier notifications;
    int version = 6;
    TrayIcon balloonFirst(notifications, [&] { return version; });
    // The first balloon, at version 6, fixes size 504; lowering the version to 4 before
    // AddTrayIcon and the second balloon changes neither size nor route, so both are shown.
    balloonFirst.ShowBalloon(BalloonInfoIcon, "First", "");
    version = 4;
    balloonFirst.AddTrayIcon();
    balloonFirst.ShowBalloon(BalloonInfoIcon, "Second", "");
    EXPECT_EQ(balloonFirst.NotifyDataSize(), 504);
    EXPECT_EQ(notifications.shown.size(), 2u);

    TrayIcon iconFirst(notifications, [&] { return version; });
    // Adding the icon first, at version 4, fixes 88; the balloon asked for at version 6 is dropped
    // and the shared count stays 2.
    iconFirst.AddTrayIcon();
    version = 6;
    iconFirst.ShowBalloon(BalloonInfoIcon, "Dropped", "");
    EXPECT_EQ(iconFirst.NotifyDataSize(), 88);
    EXPECT_EQ(notifications.shown.size(), 2u);
}

struct CutCase {
    std::size_t titleLength;
    std::size_t textLength;
    std::size_t shownTitleLength;
    std::size_t shownTextLength;
};

std::ostream& operator<<(std::ostream& out, const CutCase& c)
{
    return out << "Title" << c.titleLength << "Text" << c.textLength;
}

class BalloonCutTest : public ::testing::TestWithParam<CutCase> { };

// A busy day's agenda in the start-up balloon is cut off at 255 characters.
TEST_P(BalloonCutTest, ShowsAtMost63CharactersOfTitleAnd255OfText)
{
    RecordingNotifier notifications;
    TrayIcon tray(notifications, [] { return 6; });
    const std::string title(GetParam().titleLength, 'T');
    std::string text;
    // Repeats a 29-character line (27 characters plus CRLF) and cuts to length, so a cut can fall
    // inside a line or its CRLF.
    while (text.size() < GetParam().textLength)
        text += "09:30 Dentist @ High Street\r\n";
    text.resize(GetParam().textLength);

    tray.ShowBalloon(BalloonInfoIcon, title, text);

    ASSERT_EQ(notifications.shown.size(), 1u);
    EXPECT_EQ(notifications.shown[0].iconKind, BalloonInfoIcon);
    EXPECT_EQ(notifications.shown[0].title, title.substr(0, GetParam().shownTitleLength));
    EXPECT_EQ(notifications.shown[0].text, text.substr(0, GetParam().shownTextLength));
}

// Just below, at, one above and far above the limits, and empty; e.g. 64 and 256 are shown as 63
// and 255.
INSTANTIATE_TEST_SUITE_P(Lengths, BalloonCutTest,
    ::testing::Values(CutCase { 62, 254, 62, 254 }, CutCase { 63, 255, 63, 255 }, CutCase { 64, 256, 63, 255 }, CutCase { 200, 1000, 63, 255 },
        CutCase { 0, 0, 0, 0 }));

} // namespace
} // namespace pebble

/*
 * These tests check what Main does at start-up over a temporary data folder, a fixed clock, a
 * recording tray and recording message boxes. The parameterized test checks that the tray icon
 * comes first, then balloons, the first of which announces the clock's day with its appointments.
 * It also checks the minute gap, the running reminder timer and that no box was shown. A second
 * test runs Main twice on one folder and expects the start hint only on the first run.
 */
#include "app/shell/Main.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/reminders/ReminderStateFile.h"
#include "support/RecordingTray.h"
#include "support/RecordingMessageBoxes.h"
#include "support/TempFolder.h"
#include "support/SetClock.h"

namespace pebble {
namespace {

using testing::SetClock;

using testing::RecordingMessageBoxes;
using testing::RecordingTray;
using testing::TempFolder;

// One start-up scenario: its name, the raw Appointments.txt content and the text expected in the
// day's announcement balloon.
struct StartUpCase {
    const char* name;
    std::string appointments;
    std::string expectedText;
};

// Lets gtest print a failing case by its name rather than by its bytes.
std::ostream& operator<<(std::ostream& out, const StartUpCase& c)
{
    return out << c.name;
}

class MainTest : public ::testing::TestWithParam<StartUpCase> { };

TEST_P(MainTest, AnnouncesTodaysAppointmentsAfterLoading)
{
    TempFolder folder;
    folder.Write("Appointments.txt", GetParam().appointments);
    folder.Write("Options.txt", " 0\r\n 2\r\n");
    JournalState state;
    // One second before midnight on Friday 12 March 2004, so the announcement must still be for
    // the 12th.
    const SetClock clock(*Date::FromParts(2004, 3, 12, 23, 59, 59));
    RecordingMessageBoxes boxes;
    std::vector<std::string> log;
    RecordingTray tray(log, 1);
    HiddenFrm hiddenFrm(state, clock, boxes, tray, folder.Path(), folder / ReminderStateFileName);

    Main(state, hiddenFrm, tray, clock);

    // Only the first balloon's content is checked below.
    EXPECT_EQ(log, (std::vector<std::string> { "AddTrayIcon", "ShowBalloon", "ShowBalloon" }));
    ASSERT_EQ(tray.balloons.size(), 2u);
    EXPECT_EQ(tray.balloons[0].iconKind, BalloonInfoIcon);
    EXPECT_EQ(tray.balloons[0].title, "Friday, 12 March 2004");
    EXPECT_EQ(tray.balloons[0].text, GetParam().expectedText);
    EXPECT_EQ(state.MinuteGap, 1);
    EXPECT_TRUE(hiddenFrm.ReminderTimer().isActive());
    EXPECT_TRUE(boxes.shown.empty());
}

// A newcomer is told where the program lives and how to add an appointment,
// once on a folder, however often it starts there.
TEST(StartHintTest, IsToldAtTheFirstStartOnAFolderOnly)
{
    TempFolder folder;
    folder.Write("Appointments.txt", "");
    folder.Write("Options.txt", " 0\r\n 2\r\n");
    const SetClock clock(*Date::FromParts(2004, 3, 12, 9, 0));
    RecordingMessageBoxes boxes;
    std::vector<std::string> hints;
    // Each run gets a fresh state, tray and form but shares the folder, so anything written by the
    // first run is seen by the second.
    for (int run = 0; run < 2; ++run) {
        JournalState state;
        std::vector<std::string> log;
        RecordingTray tray(log, 1);
        HiddenFrm hiddenFrm(state, clock, boxes, tray, folder.Path(), folder / ReminderStateFileName);
        Main(state, hiddenFrm, tray, clock);
        for (const auto& balloon : tray.balloons) {
            // The run index is prefixed so the expectation shows that the hint appeared in run 0
            // only.
            if (balloon.title == "pebbleJOURNAL")
                hints.push_back(std::to_string(run) + " " + balloon.text);
        }
        hiddenFrm.close();
    }
    EXPECT_EQ(hints,
        std::vector<std::string> { "0 pebbleJOURNAL is in the notification area: click it for the calendar, right-click a "
                                   "day to add an appointment" });
}

// In BusyDay the 13 March entry is left out and the other two come sorted by time, not file order.
// The location is joined with " @ " only when present, and lines are joined by CRLF. FreeDay has
// only an 11 March entry, so the fallback text is expected.
INSTANTIATE_TEST_SUITE_P(Days, MainTest,
    ::testing::Values(
        StartUpCase { "BusyDay",
            "14:00 12/03/2004 Team meeting @  @ False @ False @ False @ False @ True\r\n"
            "09:30 13/03/2004 Tomorrow @  @ False @ False @ False @ False @ False\r\n"
            "09:30 12/03/2004 Dentist @ High Street @ True @ False @ False @ True @ False\r\n",
            "09:30 Dentist @ High Street\r\n14:00 Team meeting" },
        StartUpCase { "FreeDay", "09:30 11/03/2004 Yesterday @  @ False @ False @ False @ False @ False\r\n",
            "No appointments on this day" }));

} // namespace
} // namespace pebble

#include "app/shell/ProgramLifetime.h"

#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

#include "support/EventLoopWait.h"
#include "support/RecordingTray.h"
#include "support/TempFolder.h"
#include "support/SetClock.h"
#include "core/reminders/ReminderStateFile.h"
#include "core/store/AppointmentTable.h"

namespace pebble {
namespace {

using testing::SetClock;

using testing::RecordingTray;
using testing::TempFolder;
using testing::WaitUntil;

const std::string dentistLine = "09:30 12/03/2004 Dentist @ High Street @ True @ False @ False @ True @ False\r\n";
const std::string lunchLine = "12:00 12/03/2004 Lunch @ Canteen @ False @ False @ False @ False @ True\r\n";
const std::string callLine = "12:00 12/03/2004 Call home @  @ False @ False @ False @ False @ True\r\n";

class ProgramLifetimeTest : public ::testing::Test {
protected:
    TempFolder folder;
    JournalState state;
    SetClock clock { *Date::FromParts(2004, 3, 12, 12, 0, 10) };
    std::ostringstream errorOutput;
    QtMessageBoxes boxes { errorOutput };
    std::vector<std::string> log;
    RecordingTray tray { log, 1 };
    HiddenFrm hiddenFrm { state, clock, boxes, tray, folder.Path(), folder / ReminderStateFileName };
    int loopEnds = 0;
};

class TerminationSignalTest : public ProgramLifetimeTest, public ::testing::WithParamInterface<int> { };

TEST_P(TerminationSignalTest, UnloadsAndWritesBothFiles)
{
    folder.Write("Appointments.txt", dentistLine);
    folder.Write("Options.txt", " 0\r\n 1\r\n");
    ProgramLifetime lifetime(hiddenFrm, boxes, [this] { ++loopEnds; });
    hiddenFrm.Load();
    AppendAppointment(state, "Lunch", "Canteen", "12:00", " 12/03/2004", ReminderFlags { 0, 0, 0, 0, True });
    state.MessageBoxReminders = 1;

    ASSERT_EQ(std::raise(GetParam()), 0);
    ASSERT_TRUE(WaitUntil([&] { return hiddenFrm.IsUnloaded(); }));

    EXPECT_EQ(folder.Read("Appointments.txt"), dentistLine + lunchLine);
    EXPECT_EQ(folder.Read("Options.txt"), " 1\r\n 1\r\n");
    EXPECT_FALSE(hiddenFrm.ReminderTimer().isActive());
    EXPECT_EQ(log.back(), "RemoveTrayIcon");
    EXPECT_EQ(loopEnds, 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
    [](const ::testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

// The saves at a signal fail (the folder went away) and nobody is there to
// answer a box: the program ends all the same, its errors on the error output.
TEST_F(ProgramLifetimeTest, SignalDuringFailingSavesShowsNoBoxAndEnds)
{
    folder.Write("Appointments.txt", dentistLine);
    folder.Write("Options.txt", " 0\r\n 1\r\n");
    ProgramLifetime lifetime(hiddenFrm, boxes, [this] { ++loopEnds; });
    hiddenFrm.Load();
    std::filesystem::remove_all(folder.Path());

    int boxesShown = 0;
    QTimer watchForBoxes; // closes a box that should not be there, so that the test ends
    QObject::connect(&watchForBoxes, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box != nullptr && box->isVisible()) {
            ++boxesShown;
            box->close();
        }
    });
    watchForBoxes.start(10);

    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_TRUE(WaitUntil([&] { return loopEnds == 1; }));
    EXPECT_EQ(boxesShown, 0);
    EXPECT_EQ(errorOutput.str(), "Error 76 saving data. - Path not found\nError 76 saving options. - Path not found\n");
}

// A reminder box holds the pass that opened it; the signal arrives in its
// nested loop. The box goes, the pass ends without opening the next one,
// and the files are written.
TEST_F(ProgramLifetimeTest, SignalWhileAReminderBoxIsOpenEndsTheProgram)
{
    folder.Write("Appointments.txt", lunchLine + callLine);
    folder.Write("Options.txt", " 1\r\n 2\r\n");
    ProgramLifetime lifetime(hiddenFrm, boxes, [this] { ++loopEnds; });
    clock.Set(*Date::FromParts(2004, 3, 12, 11, 59, 50));
    hiddenFrm.Load();
    clock.Set(*Date::FromParts(2004, 3, 12, 12, 0, 10)); // the minute after start-up, the first one checked

    int boxesSeen = 0;
    QTimer watchForBoxes;
    QObject::connect(&watchForBoxes, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible() || box->property("seen").toBool())
            return;
        box->setProperty("seen", true);
        if (++boxesSeen == 1)
            std::raise(SIGTERM);
        else
            box->close(); // a second box must not come; close it so that the test ends
    });
    watchForBoxes.start(10);
    hiddenFrm.ReminderTimer().setSingleShot(true);
    hiddenFrm.ReminderTimer().start(0);

    ASSERT_TRUE(WaitUntil([&] { return hiddenFrm.IsUnloaded() && QApplication::activeModalWidget() == nullptr; }));
    EXPECT_TRUE(WaitUntil([&] { return !hiddenFrm.ReminderTimer().isActive(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(boxesSeen, 1);
    EXPECT_EQ(loopEnds, 1);
    EXPECT_EQ(folder.Read("Appointments.txt"), lunchLine + callLine);
    EXPECT_EQ(folder.Read("Options.txt"), " 1\r\n 2\r\n");
}

} // namespace
} // namespace pebble

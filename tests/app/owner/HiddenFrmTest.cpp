#include "app/owner/HiddenFrm.h"
#include "core/reminders/ReminderStateFile.h"

#include <chrono>
#include <memory>
#include <sys/stat.h>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/EventLoopWait.h"
#include "support/RecordingTray.h"
#include "app/shell/TrayIcon.h"
#include "support/RecordingMessageBoxes.h"
#include "support/TempFolder.h"
#include "support/SetClock.h"
#include "core/store/AppointmentTable.h"

namespace pebble {
namespace {

using testing::SetClock;

using testing::RecordingMessageBoxes;
using testing::RecordingTray;
using testing::TempFolder;
using testing::WaitUntil;

const std::string dentistLine = "09:30 12/03/2004 Dentist @ High Street @ True @ False @ False @ True @ False\r\n";
const std::string teaLine = "16:00 12/03/2004 Tea & <cake> @  @ False @ False @ False @ False @ True\r\n";

Date At(int year, int month, int day, int hour, int minute, int second = 0)
{
    return *Date::FromParts(year, month, day, hour, minute, second);
}

// A clock that runs from `start` on, a minute passing in every `minute` of real time.
class FastClock final : public Clock {
public:
    FastClock(Date start, std::chrono::milliseconds minute)
        : start_(start)
        , minute_(minute)
    {
    }

    LocalTime NowWithOffset() const override
    {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started_);
        return { start_.AddSeconds(elapsed * 60 / minute_) };
    }

private:
    Date start_;
    std::chrono::milliseconds minute_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
};

std::string AtTheStartLine(const std::string& time, const std::string& description)
{
    return time + " 12/03/2004 " + description + " @  @ False @ False @ False @ False @ True\r\n";
}

class HiddenFrmTest : public ::testing::Test {
protected:
    std::unique_ptr<HiddenFrm> MakeHiddenFrm(TrayArea& trayArea)
    {
        return std::make_unique<HiddenFrm>(state, clock, boxes, trayArea, folder.Path(), folder / ReminderStateFileName);
    }

    // Each box shown goes into the log with its first line and the timer's state.
    void LogBoxes(HiddenFrm& hiddenFrm)
    {
        boxes.onShow = [this, &hiddenFrm] {
            const std::string& text = boxes.shown.back().text;
            log.push_back(text.substr(0, text.find('\r'))
                + (hiddenFrm.ReminderTimer().isActive() ? " (timer running)" : " (timer stopped)"));
        };
    }

    // What the shell hooks the tray's clicks on goes into the log too.
    void LogTraySignals(HiddenFrm& hiddenFrm)
    {
        QObject::connect(&hiddenFrm, &HiddenFrm::TrayIconAdded, [this] { log.push_back("TrayIconAdded"); });
        QObject::connect(&hiddenFrm, &HiddenFrm::TrayIconRemoved, [this] { log.push_back("TrayIconRemoved"); });
    }

    TempFolder folder;
    JournalState state;
    SetClock clock { At(2004, 3, 12, 8, 0) };
    RecordingMessageBoxes boxes;
    std::vector<std::string> log;
    RecordingTray tray { log, 1 };
};

TEST_F(HiddenFrmTest, LoadAddsTheIconThenReadsBothFilesThenStartsTheTimer)
{
    auto hiddenFrm = MakeHiddenFrm(tray);
    LogBoxes(*hiddenFrm);
    LogTraySignals(*hiddenFrm);

    hiddenFrm->Load();

    EXPECT_EQ(log,
        (std::vector<std::string> { "AddTrayIcon", "TrayIconAdded", "Error 53 loading data. (timer stopped)",
            "Error 53 loading options. (timer stopped)" }));
    EXPECT_EQ(boxes.shown[0].title, "pebbleJournal");
    // Armed for just after the next minute begins, the clock being at 08:00:00.
    EXPECT_TRUE(hiddenFrm->ReminderTimer().isActive());
    EXPECT_TRUE(hiddenFrm->ReminderTimer().isSingleShot());
    EXPECT_EQ(hiddenFrm->ReminderTimer().interval(), 60100);
    EXPECT_EQ(hiddenFrm->ReminderTimer().timerType(), Qt::PreciseTimer);
    EXPECT_FALSE(hiddenFrm->isVisible());
}

TEST_F(HiddenFrmTest, AppointmentsAreReadBeforeOptions)
{
    folder.Write("Options.txt", " 1\r\n 2\r\n");
    auto hiddenFrm = MakeHiddenFrm(tray);
    std::int16_t settingDuringAppointmentsBox = -5;
    boxes.onShow = [&] { settingDuringAppointmentsBox = state.MessageBoxReminders; };

    hiddenFrm->Load();

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(settingDuringAppointmentsBox, 0);
    EXPECT_EQ(state.MessageBoxReminders, 1);
    EXPECT_EQ(state.StartOfWeek, 2);
}

TEST_F(HiddenFrmTest, AnIconNotAddedIsNotHooked)
{
    RecordingTray noTray { log, 0 };
    auto hiddenFrm = MakeHiddenFrm(noTray);
    LogTraySignals(*hiddenFrm);

    hiddenFrm->Load();
    hiddenFrm->CloseDown();

    EXPECT_EQ(log, (std::vector<std::string> { "AddTrayIcon", "RemoveTrayIcon", "TrayIconRemoved" }));
}

// Without a tray (the offscreen platform has none) the program runs on:
// no error, both files read, the timer running, reminders as boxes.
TEST_F(HiddenFrmTest, WithoutTheIconEverythingElseStillWorks)
{
    testing::RecordingNotifier desktopNotifications;
    TrayIcon realTray(desktopNotifications, [] { return 4; });
    if (realTray.AddTrayIcon() == 1)
        GTEST_SKIP() << "this platform has a tray";
    folder.Write("Appointments.txt", teaLine);
    folder.Write("Options.txt", " 1\r\n 2\r\n");
    clock.Set(At(2004, 3, 12, 15, 59, 55));
    auto hiddenFrm = MakeHiddenFrm(realTray);

    hiddenFrm->Load();

    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(state.AppointmentCount, 1);
    EXPECT_EQ(state.MessageBoxReminders, 1);
    ASSERT_TRUE(hiddenFrm->ReminderTimer().isActive());

    clock.Set(At(2004, 3, 12, 16, 0, 5));
    hiddenFrm->ReminderTimer().start(0);
    ASSERT_TRUE(WaitUntil([&] { return !boxes.shown.empty(); }));
    EXPECT_EQ(boxes.shown[0].title, "Reminder");
    EXPECT_EQ(boxes.shown[0].text, "Tea & <cake> (16:00)");
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Information);
}

// The tip follows the table through loads, saves and outside writes, and
// the clock through the minute's passes.
TEST_F(HiddenFrmTest, TheTipSaysWhatComesNextAfterEachChangeAndEachMinute)
{
    folder.Write("Appointments.txt", dentistLine);
    folder.Write("Options.txt", " 0\r\n 1\r\n");
    auto hiddenFrm = MakeHiddenFrm(tray);
    hiddenFrm->Load();
    EXPECT_EQ(tray.tip, "pebbleJOURNAL\nNext: 09:30 Dentist, in 1 hour 30 minutes");

    AppendAppointment(state, "Post", "", "09:00", "12/03/2004", {});
    hiddenFrm->SaveAppointments();
    EXPECT_EQ(tray.tip, "pebbleJOURNAL\nNext: 09:00 Post, in 1 hour");

    clock.Set(At(2004, 3, 12, 9, 10, 5));
    hiddenFrm->ReminderTimer().start(0);
    ASSERT_TRUE(WaitUntil([&] { return tray.tip == "pebbleJOURNAL\nNext: 09:30 Dentist, in 20 minutes"; })) << tray.tip;

    folder.Write("Appointments.txt", AtTheStartLine("09:15", "Bus"));
    hiddenFrm->LoadAppointmentsIfChanged();
    EXPECT_EQ(tray.tip, "pebbleJOURNAL\nNext: 09:15 Bus, in 5 minutes");
    clock.Set(At(2004, 3, 12, 9, 16));
    hiddenFrm->ReminderTimer().start(0);
    ASSERT_TRUE(WaitUntil([&] { return tray.tip == "pebbleJOURNAL\nNothing more today"; })) << tray.tip;
    hiddenFrm->CloseDown();
}

TEST_F(HiddenFrmTest, CloseDownTwiceThenUnloadWritesTheSameFilesAndUnloadsOnce)
{
    folder.Write("Appointments.txt", dentistLine);
    folder.Write("Options.txt", " 0\r\n 1\r\n");
    auto hiddenFrm = MakeHiddenFrm(tray);
    LogTraySignals(*hiddenFrm);
    int unloadedSignals = 0;
    QObject::connect(hiddenFrm.get(), &HiddenFrm::Unloaded, [&] { ++unloadedSignals; });
    hiddenFrm->Load();
    AppendAppointment(state, "Tea & <cake>", "", "16:00", " 12/03/2004", ReminderFlags { 0, 0, 0, 0, True });
    state.StartOfWeek = 2;

    hiddenFrm->CloseDown();
    hiddenFrm->CloseDown();
    EXPECT_FALSE(hiddenFrm->ReminderTimer().isActive());
    EXPECT_EQ(folder.Read("Appointments.txt"), dentistLine + teaLine);
    EXPECT_EQ(folder.Read("Options.txt"), " 0\r\n 2\r\n");

    hiddenFrm->close();
    EXPECT_TRUE(hiddenFrm->IsUnloaded());
    EXPECT_EQ(unloadedSignals, 1);
    EXPECT_EQ(folder.Read("Appointments.txt"), dentistLine + teaLine);

    // A late close reaches a window already unloaded and does nothing.
    std::filesystem::remove(folder / "Options.txt");
    hiddenFrm->close();
    EXPECT_EQ(unloadedSignals, 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "Options.txt"));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(log,
        (std::vector<std::string> { "AddTrayIcon", "TrayIconAdded", "RemoveTrayIcon", "TrayIconRemoved", "RemoveTrayIcon",
            "TrayIconRemoved", "RemoveTrayIcon", "TrayIconRemoved" }));
}

// Told to end while the first load's error box is open, the program writes the
// table it has, leaves Options.txt as it is (it was never read, so the
// settings in memory are not the user's) and starts nothing more.
TEST_F(HiddenFrmTest, UnloadWhileTheAppointmentsErrorBoxIsOpenKeepsTheOptionsFile)
{
    folder.Write("Options.txt", " 1\r\n 2\r\n");
    auto hiddenFrm = MakeHiddenFrm(tray);
    boxes.onShow = [&] { hiddenFrm->close(); };

    hiddenFrm->Load();

    EXPECT_TRUE(hiddenFrm->IsUnloaded());
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(folder.Read("Options.txt"), " 1\r\n 2\r\n");
    EXPECT_TRUE(std::filesystem::exists(folder / "Appointments.txt"));
    EXPECT_FALSE(hiddenFrm->ReminderTimer().isActive());
}

TEST_F(HiddenFrmTest, AnOptionsFileThatCouldNotBeReadIsLeftAsItIsAtShutDown)
{
    folder.Write("Appointments.txt", dentistLine);
    // A named pipe exists but is no file to read; a save would replace it.
    ASSERT_EQ(mkfifo((folder / "Options.txt").c_str(), 0600), 0);
    auto hiddenFrm = MakeHiddenFrm(tray);
    hiddenFrm->Load();
    hiddenFrm->close();

    EXPECT_TRUE(std::filesystem::is_fifo(folder / "Options.txt"));
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text, "Error 75 saving options.\r\nPath/File access error (Options.txt could not be "
                                   "read when it was loaded, so it is left as it is)");
}

// A reminder box waits for the user; the minutes after it must not. Each
// later minute's pass runs while the box is open and stacks its box on top,
// and afterwards no minute comes twice.
TEST_F(HiddenFrmTest, RemindersKeepComingWhileABoxIsOpen)
{
    const std::chrono::milliseconds minute(600);
    const FastClock fastClock(At(2004, 3, 12, 8, 59, 50), minute);
    folder.Write("Appointments.txt",
        AtTheStartLine("09:01", "First") + AtTheStartLine("09:02", "Second") + AtTheStartLine("09:03", "Third")
            + AtTheStartLine("09:04", "Fourth"));
    folder.Write("Options.txt", " 1\r\n 2\r\n");
    HiddenFrm hiddenFrm(state, fastClock, boxes, tray, folder.Path(), folder / ReminderStateFileName, minute);
    int open = 0;
    std::vector<int> openBeneath;
    boxes.onShow = [&] {
        openBeneath.push_back(open);
        ++open;
        if (boxes.shown.size() <= 3) // the first three stay open until the third has come
            WaitUntil([&] { return boxes.shown.size() >= 3; }, 10000);
        --open;
    };

    hiddenFrm.Load();
    ASSERT_TRUE(WaitUntil([&] { return boxes.shown.size() >= 4; }, 10000));
    ASSERT_TRUE(WaitUntil([&] { return fastClock.Now() >= At(2004, 3, 12, 9, 5, 30); }, 10000));

    std::vector<std::string> texts;
    for (const auto& box : boxes.shown)
        texts.push_back(box.text);
    EXPECT_EQ(texts, (std::vector<std::string> { "First (09:01)", "Second (09:02)", "Third (09:03)", "Fourth (09:04)" }));
    ASSERT_EQ(openBeneath.size(), 4u);
    EXPECT_EQ(openBeneath[0], 0);
    EXPECT_EQ(openBeneath[1], 1);
    EXPECT_EQ(openBeneath[2], 2);
    EXPECT_TRUE(hiddenFrm.ReminderTimer().isActive());
}

// Shut-down while a reminder box is open stops the timer for good: the pass
// that waited does not start it again, and a tick that still comes does nothing.
TEST_F(HiddenFrmTest, CloseDownWhileABoxIsOpenStopsTheReminders)
{
    const std::chrono::milliseconds minute(600);
    const FastClock fastClock(At(2004, 3, 12, 8, 59, 50), minute);
    folder.Write("Appointments.txt", AtTheStartLine("09:00", "First") + AtTheStartLine("09:01", "Second"));
    folder.Write("Options.txt", " 1\r\n 2\r\n");
    HiddenFrm hiddenFrm(state, fastClock, boxes, tray, folder.Path(), folder / ReminderStateFileName, minute);
    boxes.onShow = [&] { hiddenFrm.CloseDown(); };

    hiddenFrm.Load();
    ASSERT_TRUE(WaitUntil([&] { return !boxes.shown.empty(); }, 10000));
    EXPECT_FALSE(hiddenFrm.ReminderTimer().isActive());

    hiddenFrm.ReminderTimer().start(0);
    EXPECT_TRUE(WaitUntil([&] { return !hiddenFrm.ReminderTimer().isActive(); }));
    ASSERT_TRUE(WaitUntil([&] { return fastClock.Now() >= At(2004, 3, 12, 9, 2, 30); }, 10000));
    EXPECT_EQ(boxes.shown.size(), 1u);
}

} // namespace
} // namespace pebble

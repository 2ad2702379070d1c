/*
 * Runs the whole owner over a temporary folder and checks that a sync engine's conflict copy
 * beside Appointments.txt is reported with a tray balloon, once for each content of the copy.
 * Start builds and loads the owner and runs the events its load queued, so checks made at start
 * are done when it returns; Restart closes down and starts afresh, showing whether a report
 * already given is remembered across runs. Tests count balloons with ToldOf.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "app/owner/HiddenFrm.h"
#include "core/reminders/ReminderStateFile.h"
#include "core/synced/ConflictCopyNotice.h"
#include "support/EventLoopWait.h"
#include "support/OutsideWrites.h"
#include "support/RecordingMessageBoxes.h"
#include "support/RecordingTray.h"
#include "support/SetClock.h"
#include "support/TempFolder.h"

namespace pebble::testing {
namespace {

// The program's own file holds the dentist line; a copy holding it plus the barbers line differs
// from it by one line.
const std::string dentist = "09:30 12/03/2004 Dentist @ High Street @ True @ False @ False @ True @ False\r\n";
const std::string barbers = "10:00 12/03/2004 Barbers @  @ False @ False @ False @ False @ False\r\n";
const std::string copyName = "Appointments.sync-conflict-20261215-101200-ABCDEFG.txt";

// The running program, and a sync engine putting the other side of a
// conflict beside its file.
class ConflictCopyWatchTest : public ::testing::Test {
protected:
    ConflictCopyWatchTest()
    {
        folder.Write("Appointments.txt", dentist);
        folder.Write("Options.txt", " 0\r\n 2\r\n");
    }

    // Started as the program starts, with what its start queued done.
    void Start()
    {
        owner = std::make_unique<HiddenFrm>(state, clock, boxes, tray, folder.Path(), folder / ReminderStateFileName);
        owner->Load();
        // The load queues work, and the check of the folder at start has run only after these
        // events.
        QCoreApplication::processEvents();
    }

    void Restart()
    {
        owner->CloseDown();
        owner.reset();
        Start();
    }

    // Written under a temporary name first and renamed, as Syncthing does.
    void SyncEngineWrites(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path temporary = folder / (".syncthing." + name + ".tmp");
        std::ofstream(temporary, std::ios::binary) << bytes;
        // The rename puts the whole copy in place in one step, so the watcher never sees it half
        // written.
        std::filesystem::rename(temporary, folder / name);
    }

    bool ToldOf(std::size_t count) const { return tray.balloons.size() == count; }

    TempFolder folder;
    JournalState state;
    SetClock clock { *Date::FromParts(2004, 3, 12, 8, 0) };
    RecordingMessageBoxes boxes;
    std::vector<std::string> log;
    RecordingTray tray { log, 1 };
    std::unique_ptr<HiddenFrm> owner;
};

TEST_F(ConflictCopyWatchTest, ACopyAppearingWhileTheProgramRunsIsToldOfOnce)
{
    Start();
    SyncEngineWrites(copyName, dentist + barbers);
    ASSERT_TRUE(WaitUntil([&] { return ToldOf(1); }));
    EXPECT_EQ(tray.balloons[0].title, ConflictCopyTitle);
    EXPECT_EQ(tray.balloons[0].text, ConflictCopyText(copyName, 1));

    // More changes in the folder, the file's own included, tell nothing more.
    QSignalSpy loaded(owner.get(), &HiddenFrm::AppointmentsLoaded);
    // The program's own file is replaced too; the wait for its reload makes sure that change was
    // seen before the restart.
    ReplaceByRename(folder / "Appointments.txt", dentist + dentist);
    ASSERT_TRUE(WaitUntil([&] { return !loaded.isEmpty(); }));
    Restart();
    EXPECT_TRUE(ToldOf(1));
    // The replaced file has two dentist lines, so two appointments are read after the restart.
    EXPECT_EQ(state.AppointmentCount, 2);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ConflictCopyWatchTest, ACopyFoundAtStartIsToldOfAndAgainOnceItChanged)
{
    SyncEngineWrites(copyName, barbers);
    Start();
    // A copy there before the program starts is reported during Start, with no wait.
    ASSERT_TRUE(ToldOf(1));

    SyncEngineWrites(copyName, barbers + barbers);
    ASSERT_TRUE(WaitUntil([&] { return ToldOf(2); }));
    // The second argument goes from 1 to 2 as the copy gains a second barbers line.
    EXPECT_EQ(tray.balloons[1].text, ConflictCopyText(copyName, 2));
    Restart();
    EXPECT_TRUE(ToldOf(2));
}

} // namespace
} // namespace pebble::testing

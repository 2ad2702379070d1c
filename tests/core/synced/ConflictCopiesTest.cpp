#include "core/synced/ConflictCopies.h"

#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

#include "core/reminders/ReminderStateFile.h"
#include "core/synced/ConflictCopyNotice.h"
#include "support/RecordingMessageBoxes.h"
#include "support/TempFolder.h"

namespace pebble {
namespace {

using testing::RecordingMessageBoxes;
using testing::RecordingNotifier;
using testing::TempFolder;

const std::string dentist = "09:30 12/03/2004 Dentist @ High Street @ True @ False @ False @ True @ False\r\n";
const std::string barbers = "10:00 12/03/2004 Barbers @  @ False @ False @ False @ False @ False\r\n";
const std::string syncthingCopy = "Appointments.sync-conflict-20261215-101200-ABCDEFG.txt";
const std::string nextcloudCopy = "Appointments (conflicted copy 2026-12-15 101200).txt";

// The program in a data folder, run again and again as a user would.
class ConflictCopiesTest : public ::testing::Test {
protected:
    ConflictCopiesTest() { folder.Write("Appointments.txt", dentist); }

    std::filesystem::path StateFile() const { return folder / ReminderStateFileName; }

    // A check by a program that has been running since `copies` was made.
    void Check(ConflictCopies& copies) { copies.Check(state, boxes, notifier); }
    // A check by a program started afresh.
    void CheckAfterStart()
    {
        ConflictCopies copies(folder / "Appointments.txt", StateFile());
        Check(copies);
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const testing::ShownBalloon& shown : notifier.shown) {
            EXPECT_EQ(shown.title, ConflictCopyTitle);
            EXPECT_FALSE(shown.reminder);
            texts.push_back(shown.text);
        }
        return texts;
    }

    TempFolder folder;
    JournalState state;
    RecordingMessageBoxes boxes;
    RecordingNotifier notifier;
};

TEST_F(ConflictCopiesTest, EachCopyIsToldOfOnceAcrossChecksAndRestarts)
{
    folder.Write(syncthingCopy, dentist + barbers);
    ConflictCopies copies(folder / "Appointments.txt", StateFile());
    Check(copies);
    Check(copies);
    folder.Write(nextcloudCopy, dentist);
    Check(copies);
    CheckAfterStart();

    EXPECT_EQ(Texts(),
        (std::vector<std::string> { ConflictCopyText(syncthingCopy, 1), ConflictCopyText(nextcloudCopy, 0) }));
    EXPECT_TRUE(boxes.shown.empty());
    // Nothing was taken from them.
    EXPECT_EQ(folder.Read("Appointments.txt"), dentist);
}

TEST_F(ConflictCopiesTest, ACopyWhoseContentChangedIsToldOfAgain)
{
    folder.Write(syncthingCopy, dentist + barbers);
    CheckAfterStart();
    folder.Write(syncthingCopy, barbers + barbers);
    CheckAfterStart();
    CheckAfterStart();

    EXPECT_EQ(Texts(), (std::vector<std::string> { ConflictCopyText(syncthingCopy, 1), ConflictCopyText(syncthingCopy, 2) }));
}

// Forgotten once gone: a sync engine that makes a copy of that name again
// has a new conflict to tell of.
TEST_F(ConflictCopiesTest, ACopyDeletedAndMadeAgainIsToldOfAgain)
{
    folder.Write(syncthingCopy, barbers);
    CheckAfterStart();
    std::filesystem::remove(folder / syncthingCopy);
    CheckAfterStart();
    folder.Write(syncthingCopy, barbers);
    CheckAfterStart();

    EXPECT_EQ(Texts(), (std::vector<std::string> { ConflictCopyText(syncthingCopy, 1), ConflictCopyText(syncthingCopy, 1) }));
}

// A named pipe in its place is never read (and cannot be, even by root); nor
// is a copy far larger than any calendar, which would take all memory.
TEST_F(ConflictCopiesTest, ACopyThatCannotBeReadIsStillNamed)
{
    ASSERT_EQ(::mkfifo((folder / nextcloudCopy).c_str(), 0600), 0);
    folder.WriteHuge(syncthingCopy);
    CheckAfterStart();
    CheckAfterStart();
    std::filesystem::remove(folder / nextcloudCopy);
    folder.Write(nextcloudCopy, barbers);
    CheckAfterStart();

    EXPECT_EQ(Texts(),
        (std::vector<std::string> { ConflictCopyText(nextcloudCopy, std::nullopt),
            ConflictCopyText(syncthingCopy, std::nullopt), ConflictCopyText(nextcloudCopy, 1) }));
}

TEST_F(ConflictCopiesTest, WithRemindersAsMessageBoxesItIsABox)
{
    state.MessageBoxReminders = 1;
    folder.Write(syncthingCopy, barbers);
    CheckAfterStart();

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, ConflictCopyTitle);
    EXPECT_EQ(boxes.shown[0].text, ConflictCopyText(syncthingCopy, 1));
    EXPECT_TRUE(notifier.shown.empty());
}

// A box runs the event loop, where the folder's next change checks again.
TEST_F(ConflictCopiesTest, ACheckWhileABoxIsOpenTellsNothingTwice)
{
    state.MessageBoxReminders = 1;
    folder.Write(syncthingCopy, barbers);
    folder.Write(nextcloudCopy, barbers);
    ConflictCopies copies(folder / "Appointments.txt", StateFile());
    boxes.onShow = [&] { Check(copies); };
    Check(copies);

    EXPECT_EQ(boxes.shown.size(), 2u);
}

TEST_F(ConflictCopiesTest, CopiesBesideALinksTargetAreNamedAfterIt)
{
    std::filesystem::create_directory(folder / "synced");
    folder.Write("synced/journal.txt", dentist);
    std::filesystem::remove(folder / "Appointments.txt");
    std::filesystem::create_symlink(folder / "synced" / "journal.txt", folder / "Appointments.txt");
    folder.Write("synced/journal.sync-conflict-20261215-101200-ABCDEFG.txt", barbers);
    folder.Write(syncthingCopy, barbers);
    CheckAfterStart();

    EXPECT_EQ(Texts(), (std::vector<std::string> { ConflictCopyText("journal.sync-conflict-20261215-101200-ABCDEFG.txt", 1) }));
}

// One state file, two parts: neither's write costs the other its lines.
TEST_F(ConflictCopiesTest, TheRemindersStateAndTheCopiesToldOfShareTheStateFile)
{
    const ReminderState reminders { CheckedMinute { *Date::FromParts(2004, 3, 12, 10, 55), 60 }, {} };
    ASSERT_TRUE(WriteReminderState(StateFile(), reminders));
    folder.Write(syncthingCopy, barbers);
    CheckAfterStart();
    ASSERT_TRUE(WriteReminderState(StateFile(), reminders));
    CheckAfterStart();

    EXPECT_EQ(ReadReminderState(StateFile()), reminders);
    EXPECT_EQ(Texts().size(), 1u);
    struct stat status {};
    ASSERT_EQ(::stat(StateFile().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

} // namespace
} // namespace pebble

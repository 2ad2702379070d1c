/*
 * Tests the reminder state file. ReminderStateText and WriteReminderState turn a ReminderState
 * into tab-separated lines under a versioned header, and ReadReminderStateText and
 * ReadReminderState parse it back. The state holds the last checked minute with its offset,
 * pending reminders, sent reminders not yet answered, and whether the hint was told. Reading gives
 * the empty state for a missing file or for any text not in the present form. Writing creates the
 * file for its owner only and reports failure as false, and CarryStateFileOver moves a data-folder
 * file to the per-computer path once.
 */
#include "core/reminders/ReminderStateFile.h"

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace pebble {
namespace {

using testing::TempFolder;

// Every time here falls on 12 March 2004; At(0, 0) serves as that day's date, and AddDays(1) gives
// the 13th.
Date At(int hour, int minute)
{
    return *Date::FromParts(2004, 3, 12, hour, minute);
}

// Holds every line kind: a checked minute at offset 60, two pending reminders, one sent reminder
// and the hint flag set. One pending text carries a tab, backslashes and CR LF, all of which must
// survive a round trip.
const ReminderState snoozed { CheckedMinute { At(10, 55), 60 },
    { { At(11, 0), At(0, 0), "5 Minute Reminder", "Tea\t& \\cake\\ @ Kitchen\r\n(11:05)" },
        { At(11, 10), At(0, 0).AddDays(1), "Reminder", "" } },
    { { At(10, 50), At(0, 0), "Snoozed: Reminder", "Bus\t(10:50)" } }, true };

TEST(ReminderStateFileTest, KeepsEveryTextExactly)
{
    TempFolder folder;
    ASSERT_TRUE(WriteReminderState(folder / ReminderStateFileName, snoozed));
    EXPECT_EQ(ReadReminderState(folder / ReminderStateFileName), snoozed);
    // Fields are tab-separated, with dates as dd/mm/yyyy and the offset as signed hh:mm. Tab, CR,
    // LF and backslash in texts are written as \t, \r, \n and \\, so each record stays on one
    // line.
    EXPECT_EQ(folder.Read(ReminderStateFileName),
        "pebbleJOURNAL reminder state 1\n"
        "checked\t12/03/2004 10:55\t+01:00\n"
        "pending\t12/03/2004 11:00\t12/03/2004\t5 Minute Reminder\tTea\\t& \\\\cake\\\\ @ Kitchen\\r\\n(11:05)\n"
        "pending\t12/03/2004 11:10\t13/03/2004\tReminder\t\n"
        "sent\t12/03/2004 10:50\t12/03/2004\tSnoozed: Reminder\tBus\\t(10:50)\n"
        "hint\ttold\n");
}

// A file of an earlier build has neither unanswered reminders nor the hint.
TEST(ReminderStateFileTest, ReadsAFileWrittenBeforeTheUnansweredAndTheHint)
{
    // With no offset field the checked minute's offset is nullopt, and the missing sent lines and
    // hint leave those parts at their defaults.
    const ReminderState earlier { CheckedMinute { At(10, 55), std::nullopt }, { { At(11, 0), At(0, 0), "Reminder", "Bus (11:00)" } } };
    EXPECT_EQ(ReadReminderStateText("pebbleJOURNAL reminder state 1\nchecked\t12/03/2004 10:55\n"
                                    "pending\t12/03/2004 11:00\t12/03/2004\tReminder\tBus (11:00)\n"),
        earlier);
}

// It may hold the appointments' texts: nobody else is to read it.
TEST(ReminderStateFileTest, IsCreatedForItsOwnerOnly)
{
    TempFolder folder;
    ASSERT_TRUE(WriteReminderState(folder / ReminderStateFileName, snoozed));
    // The mode is checked after an empty state overwrites the file, so a replaced file must keep
    // 0600 too.
    ASSERT_TRUE(WriteReminderState(folder / ReminderStateFileName, {}));
    struct stat status {};
    ASSERT_EQ(::stat((folder / ReminderStateFileName).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(ReminderStateFileTest, WriteIntoAMissingFolderFailsQuietly)
{
    TempFolder folder;
    // Writing under a folder that does not exist returns false.
    EXPECT_FALSE(WriteReminderState(folder / "gone" / ReminderStateFileName, snoozed));
}

class UnreadableStateTest : public ::testing::TestWithParam<std::string> { };

// Anything but this program's present form is no state: nothing missed.
TEST_P(UnreadableStateTest, CountsAsNoState)
{
    TempFolder folder;
    folder.Write(ReminderStateFileName, GetParam());
    EXPECT_EQ(ReadReminderState(folder / ReminderStateFileName), ReminderState {});
}

// Each text is rejected whole: no header, a wrong version, a missing final newline, an impossible
// date, seconds, a second checked line, a malformed, out-of-range or extra offset, a record short
// of a field, an unknown escape, an unknown line kind, or an unknown hint value.
INSTANTIATE_TEST_SUITE_P(Texts, UnreadableStateTest,
    ::testing::Values("", "pebbleJOURNAL reminder state 0\nchecked\t12/03/2004 10:55\n",
        "pebbleJOURNAL reminder state 1\nchecked\t12/03/2004 10:55", // cut short
        "pebbleJOURNAL reminder state 1\nchecked\t31/02/2004 10:55\n",
        "pebbleJOURNAL reminder state 1\nchecked\t12/03/2004 10:55:30\n",
        "pebbleJOURNAL reminder state 1\nchecked\t12/03/2004 10:55\nchecked\t12/03/2004 10:56\n",
        "pebbleJOURNAL reminder state 1\nchecked\t12/03/2004 10:55\t+1:00\n",
        "pebbleJOURNAL reminder state 1\nchecked\t12/03/2004 10:55\t+01:60\n",
        "pebbleJOURNAL reminder state 1\nchecked\t12/03/2004 10:55\t+01:00\t+01:00\n",
        "pebbleJOURNAL reminder state 1\npending\t12/03/2004 11:00\t12/03/2004\tReminder\n",
        "pebbleJOURNAL reminder state 1\npending\t12/03/2004 11:00\t12/03/2004\tReminder\tA \\x\n",
        "pebbleJOURNAL reminder state 1\nsnoozed\t12/03/2004 11:00\n",
        "pebbleJOURNAL reminder state 1\nsent\t12/03/2004 11:00\t12/03/2004\tReminder\n",
        "pebbleJOURNAL reminder state 1\nhint\tlater\n"));

// A checked line and the offset in minutes it must yield; "-05:30" yields -330.
struct CheckedCase {
    const char* line;
    std::optional<std::int32_t> offset;
};

class CheckedMinuteTest : public ::testing::TestWithParam<CheckedCase> { };

// Earlier builds wrote the minute without its offset.
TEST_P(CheckedMinuteTest, ReadsTheMinuteWithItsOffsetOrWithout)
{
    const std::optional<ReminderState> state
        = ReadReminderStateText(std::string("pebbleJOURNAL reminder state 1\n") + GetParam().line + "\n");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->lastChecked, (CheckedMinute { At(10, 55), GetParam().offset }));
    // Writing the parsed state and reading it back must give the same state, so an absent offset
    // stays absent.
    EXPECT_EQ(ReadReminderStateText(ReminderStateText(*state)), state);
}

INSTANTIATE_TEST_SUITE_P(Lines, CheckedMinuteTest,
    ::testing::Values(CheckedCase { "checked\t12/03/2004 10:55", std::nullopt },
        CheckedCase { "checked\t12/03/2004 10:55\t+00:00", 0 }, CheckedCase { "checked\t12/03/2004 10:55\t-05:30", -330 }));

// An earlier build's file in the data folder moves once to this computer's
// place; after that, one appearing there again is another computer's.
TEST(ReminderStateFileTest, AnEarlierFileIsCarriedOverOnce)
{
    TempFolder data;
    TempFolder state;
    const std::filesystem::path stateFile = state / "here.state";
    ASSERT_TRUE(WriteReminderState(data / ReminderStateFileName, snoozed));
    // The first carry-over moves the file, keeping its contents and the 0600 mode, and leaves
    // nothing in the data folder.
    CarryStateFileOver(data / ReminderStateFileName, stateFile);
    EXPECT_EQ(ReadReminderState(stateFile), snoozed);
    EXPECT_FALSE(std::filesystem::exists(data / ReminderStateFileName));
    struct stat status {};
    ASSERT_EQ(::stat(stateFile.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    ASSERT_TRUE(WriteReminderState(data / ReminderStateFileName, {}));
    // Once the state file exists, a new file in the data folder is left where it is, and the state
    // file keeps its contents.
    CarryStateFileOver(data / ReminderStateFileName, stateFile);
    EXPECT_EQ(ReadReminderState(stateFile), snoozed);
    EXPECT_TRUE(std::filesystem::exists(data / ReminderStateFileName));
}

TEST(ReminderStateFileTest, MissingFileIsNoState)
{
    TempFolder folder;
    // A missing file reads as the empty state, just like an unreadable one.
    EXPECT_EQ(ReadReminderState(folder / ReminderStateFileName), ReminderState {});
}

} // namespace
} // namespace pebble

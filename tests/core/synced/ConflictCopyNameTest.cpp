/*
 * Tests IsConflictCopyName, which decides whether a folder entry is a conflict copy of a given
 * file. Two name forms are accepted. The first is the file's stem, then ".sync-conflict-", an
 * eight-digit group, a six-digit group, a seven-character group, and the file's extension. The
 * second is the stem followed by "conflicted copy" in any letter case, anywhere before the
 * extension. Any leading prefix, trailing suffix, other stem or line break makes the name a
 * non-copy.
 */
#include "core/synced/ConflictCopyName.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace pebble {
namespace {

// One case: a file name and whether it must be taken as a conflict copy of Appointments.txt.
struct NameCase {
    std::string name;
    bool isCopy;
};

// The name as the test's name shows it, a line break spelled out.
std::ostream& operator<<(std::ostream& out, const NameCase& c)
{
    // A raw line break in a name is written as backslash-n so that a test's printed name stays on
    // one line.
    for (const char ch : c.name)
        out << (ch == '\n' ? std::string("\\n") : std::string(1, ch));
    return out;
}

class ConflictCopyNameTest : public ::testing::TestWithParam<NameCase> { };

TEST_P(ConflictCopyNameTest, TellsACopyOfAppointmentsTxt)
{
    EXPECT_EQ(IsConflictCopyName(GetParam().name, "Appointments.txt"), GetParam().isCopy) << GetParam().name;
}

// In the first form the last group takes upper-case letters and the digits 2 and 7 shown, but not
// 1 or lower case, and it must be exactly seven characters long. A wrong digit count, a letter
// among the digits, an underscore, or a missing group or extension all fail. In the second form
// "conflicted" without "copy" fails, while extra words and brackets around the phrase are allowed.
INSTANTIATE_TEST_SUITE_P(Names, ConflictCopyNameTest,
    ::testing::Values(
        // Syncthing: date, time and the seven characters of a short device ID.
        NameCase { "Appointments.sync-conflict-20261215-101200-ABCDEF2.txt", true },
        NameCase { "Appointments.sync-conflict-20261215-101200-ABCDEF7.txt", true },
        NameCase { "Appointments.sync-conflict-20261215-101200-ABCDEF1.txt", false },
        NameCase { "Appointments.sync-conflict-20261215-101200-abcdefg.txt", false },
        NameCase { "Appointments.sync-conflict-20261215-101200-ABCDEFGH.txt", false },
        NameCase { "Appointments.sync-conflict-20261215-101200.txt", false },
        NameCase { "Appointments.sync-conflict-2026121-101200-ABCDEFG.txt", false },
        NameCase { "Appointments.sync-conflict-20261215-1012000-ABCDEFG.txt", false },
        NameCase { "Appointments.sync-conflict-2026121x-101200-ABCDEFG.txt", false },
        NameCase { "Appointments.sync-conflict-20261215_101200-ABCDEFG.txt", false },
        NameCase { "Appointments.sync-conflict-20261215-101200-ABCDEFG.txt.tmp", false },
        NameCase { "Appointments.sync-conflict-20261215-101200-ABCDEFG", false },
        // Syncthing's temporary files, before their rename.
        NameCase { ".syncthing.Appointments.sync-conflict-20261215-101200-ABCDEFG.txt.tmp", false },
        NameCase { "~syncthing~Appointments.sync-conflict-20261215-101200-ABCDEFG.txt.tmp", false },
        NameCase { ".syncthing.Appointments.txt.tmp", false },
        // Nextcloud, Dropbox and the like, in any letter case.
        NameCase { "Appointments (conflicted copy 2026-12-15 101200).txt", true },
        NameCase { "Appointments (conflicted copy anna 2026-12-15 101200).txt", true },
        NameCase { "Appointments (Anna's conflicted copy 2026-12-15).txt", true },
        NameCase { "Appointments (Anna's Conflicted Copy 2026-12-15 (1)).txt", true },
        NameCase { "Appointments_CONFLICTED COPY.txt", true },
        NameCase { "Appointments (conflicted copy 2026-12-15 101200).txt.part", false },
        NameCase { ".Appointments (conflicted copy 2026-12-15 101200).txt.~1a2b", false },
        NameCase { "AppointmentsOld (conflicted copy 2026-12-15 101200).txt", false },
        NameCase { "Appointments (conflicted 2026-12-15).txt", false },
        NameCase { "Appointments (conflicted copy\n2026-12-15).txt", false },
        // The other files of the folder and their copies.
        NameCase { "Appointments.txt", false },
        NameCase { "Appointments.unsaved.txt", false },
        NameCase { "Appointments.txt.new-123456", false },
        NameCase { "Options.sync-conflict-20261215-101200-ABCDEFG.txt", false },
        NameCase { "Options (conflicted copy 2026-12-15 101200).txt", false },
        NameCase { "pebbleJOURNAL.sync-conflict-20261215-101200-ABCDEFG.state", false }));

// A link's target may carry another name; its copies are named after it.
TEST(ConflictCopyNameTest, FollowsTheNameOfTheFileGiven)
{
    // The stem and extension come from the file name passed in, so copies of Appointments.txt are
    // not copies of journal.txt.
    EXPECT_TRUE(IsConflictCopyName("journal.sync-conflict-20261215-101200-ABCDEFG.txt", "journal.txt"));
    EXPECT_FALSE(IsConflictCopyName("Appointments.sync-conflict-20261215-101200-ABCDEFG.txt", "journal.txt"));
    // With no extension on the file, a copy ending right after its seven-character group still
    // counts.
    EXPECT_TRUE(IsConflictCopyName("journal.sync-conflict-20261215-101200-ABCDEFG", "journal"));
}

} // namespace
} // namespace pebble

/*
 * Tests AppointmentsOnlyInCopy, which counts the lines of a conflict copy that the main file
 * lacks. Lines are compared byte for byte, ignoring blank lines and whether a line ends in CR LF,
 * a bare LF or nothing. Each file line cancels at most one matching copy line. The tests also
 * check ConflictCopyText's wording for several, one, none and an unreadable copy.
 */
#include "core/synced/ConflictCopyLines.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "core/synced/ConflictCopyNotice.h"

namespace pebble {
namespace {

const std::string dentist = "09:30 12/03/2004 Dentist @ High Street @ True @ False @ False @ True @ False";
const std::string barbers = "10:00 12/03/2004 Barbers @  @ False @ False @ False @ False @ False";
const std::string meeting = "14:00 12/03/2004 Meeting @  @ False @ False @ False @ False @ False";

// One case: the copy's text, the file's text, and how many appointments only the copy holds.
struct LinesCase {
    std::string copy;
    std::string file;
    std::size_t onlyInCopy;
};

// A failing case is named by its count and byte sizes rather than by its full text.
std::ostream& operator<<(std::ostream& out, const LinesCase& c)
{
    return out << c.onlyInCopy << " of a copy of " << c.copy.size() << " bytes beside " << c.file.size();
}

class ConflictCopyLinesTest : public ::testing::TestWithParam<LinesCase> { };

TEST_P(ConflictCopyLinesTest, CountsTheCopysLinesTheFileLacks)
{
    EXPECT_EQ(AppointmentsOnlyInCopy(GetParam().copy, GetParam().file), GetParam().onlyInCopy);
}

// Example: a copy with the dentist line three times beside a file with it once leaves 3 - 1 = 2.
// Two dentists in the file against one in the copy leave 0, not a negative count.
INSTANTIATE_TEST_SUITE_P(Files, ConflictCopyLinesTest,
    ::testing::Values(LinesCase { dentist + "\r\n" + barbers + "\r\n", dentist + "\r\n", 1 },
        LinesCase { dentist + "\r\n", dentist + "\r\n" + barbers + "\r\n", 0 },
        LinesCase { barbers + "\r\n" + dentist + "\r\n" + meeting + "\r\n", "", 3 },
        LinesCase { "", dentist + "\r\n", 0 },
        // Line ends as a load reads them: CR LF, a bare LF, none after the last.
        LinesCase { dentist + "\n" + barbers, barbers + "\r\n" + dentist + "\r\n", 0 },
        // Byte for byte: a changed letter or blank is another appointment.
        LinesCase { dentist + " \r\n" + "09:30 12/03/2004 dentist @ High Street @ True @ False @ False @ True @ False\r\n",
            dentist + "\r\n", 2 },
        // Each line of the file answers for one line of the copy.
        LinesCase { dentist + "\r\n" + dentist + "\r\n" + dentist + "\r\n", dentist + "\r\n", 2 },
        LinesCase { dentist + "\r\n", dentist + "\r\n" + dentist + "\r\n", 0 },
        // Blank lines are no appointments.
        LinesCase { "\r\n\r\n" + meeting + "\r\n\n", dentist + "\r\n", 1 }));

// The wording changes with the count: plural, singular, and "no appointment" with advice that the
// copy can be deleted. An unknown count says the copy could not be read.
TEST(ConflictCopyNoticeTest, NamesTheCopyAndCountsInGoodGrammar)
{
    const std::string name = "Appointments (conflicted copy 2026-12-15 101200).txt";
    EXPECT_EQ(ConflictCopyText(name, 3),
        "Appointments (conflicted copy 2026-12-15 101200).txt holds 3 appointments that are not in "
        "Appointments.txt. Nothing was taken from it.");
    EXPECT_EQ(ConflictCopyText(name, 1),
        "Appointments (conflicted copy 2026-12-15 101200).txt holds 1 appointment that is not in "
        "Appointments.txt. Nothing was taken from it.");
    EXPECT_EQ(ConflictCopyText(name, 0),
        "Appointments (conflicted copy 2026-12-15 101200).txt holds no appointment that is not in "
        "Appointments.txt. It can be deleted.");
    EXPECT_EQ(ConflictCopyText(name, std::nullopt),
        "Appointments (conflicted copy 2026-12-15 101200).txt could not be read. Nothing was taken from it.");
}

} // namespace
} // namespace pebble

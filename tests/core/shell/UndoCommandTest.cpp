/*
 * Checks UndoCommand on a data folder. After ImportCommand adds to Appointments.txt, one undo
 * restores the file byte for byte and reports how many appointments it took back. A second undo
 * finds nothing and exits with status 1. A file that does not load whole is neither undone nor
 * changed.
 */
#include "core/shell/UndoCommand.h"

#include <gtest/gtest.h>

#include "core/shell/ImportCommand.h"
#include "support/TempFolder.h"

namespace pebble {
namespace {

const Date today = *Date::FromParts(2024, 5, 20, 10, 0);
// One stored line with CR LF, the whole file before the import.
const std::string gym = "08:00 01/05/2024 Gym @  @ False @ False @ False @ False @ False\r\n";

class UndoCommandTest : public ::testing::Test {
protected:
    testing::TempFolder folder;
};

TEST_F(UndoCommandTest, TakesBackAnImportByteForByteAndThenHasNothingLeft)
{
    folder.Write("Appointments.txt", gym);
    folder.Write("in.ics",
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:test\r\nBEGIN:VEVENT\r\nUID:a\r\nDTSTART:20240501T090000\r\n"
        "SUMMARY:Dentist\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    // The import must change the file, or the restore proves nothing.
    ASSERT_EQ(ImportCommand(folder.Path(), (folder / "in.ics").string(), today).status, 0);
    ASSERT_NE(folder.Read("Appointments.txt"), gym);

    const CommandOutput undone = UndoCommand(folder.Path(), today);
    EXPECT_EQ(undone.standardOutput, "Undid importing 1 appointment.\n");
    EXPECT_EQ(undone.errorOutput, "");
    EXPECT_EQ(undone.status, 0);
    EXPECT_EQ(folder.Read("Appointments.txt"), gym);

    const CommandOutput nothing = UndoCommand(folder.Path(), today);
    EXPECT_EQ(nothing.standardOutput, "");
    EXPECT_EQ(nothing.errorOutput, "pebbleJOURNAL: Nothing to undo.\n");
    EXPECT_EQ(nothing.status, 1);
}

TEST_F(UndoCommandTest, AFileThatDoesNotLoadWholeIsLeftAlone)
{
    const std::string broken = gym + "not a line\r\n";
    folder.Write("Appointments.txt", broken);
    const CommandOutput output = UndoCommand(folder.Path(), today);
    EXPECT_EQ(output.status, 1);
    // The message starts with the load error after a prefix saying nothing is undone.
    EXPECT_EQ(output.errorOutput.rfind("pebbleJOURNAL: nothing is undone: Error 5 loading data.", 0), 0u) << output.errorOutput;
    // The message stays on one line, with its only LF at the end.
    EXPECT_EQ(output.errorOutput.find('\n'), output.errorOutput.size() - 1);
    EXPECT_EQ(folder.Read("Appointments.txt"), broken);
}

} // namespace
} // namespace pebble

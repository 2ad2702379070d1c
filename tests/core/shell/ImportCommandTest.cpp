/*
 * Tests ImportCommand, which reads an iCalendar file and appends its events to Appointments.txt in
 * a data folder, reporting on standard error and through a status. Calendar and Event build
 * minimal calendars, and Run writes one into the folder as in.ics and imports it for a fixed
 * today. The tests cover duplicates, a cut-short file, missing and oversized input, and events
 * whose text the store cannot hold. They also cover rows a load cannot read, an unreadable store
 * while a running DataFiles saves to its side file, and the table's size limit.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <sys/stat.h>

#include "core/shell/ImportCommand.h"
#include "core/store/AppointmentTable.h"
#include "core/store/DataFiles.h"
#include "support/RecordingMessageBoxes.h"
#include "support/TempFolder.h"

namespace pebble {
namespace {

const Date today = *Date::FromParts(2024, 5, 20, 10, 0);
// The five flags, all False, ended by CR LF; every stored row here carries them after its place.
const std::string flags = " @ False @ False @ False @ False @ False\r\n";

std::string Calendar(const std::string& events)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:test\r\n" + events + "END:VCALENDAR\r\n";
}

std::string Event(const std::string& start, const std::string& summary)
{
    // The UID repeats the summary, so two events with the same summary also share a UID, as the
    // Dentist pair below does.
    return "BEGIN:VEVENT\r\nUID:" + summary + "\r\nDTSTART:" + start + "\r\nSUMMARY:" + summary + "\r\nEND:VEVENT\r\n";
}

class ImportCommandTest : public ::testing::Test {
protected:
    CommandOutput Run(const std::string& calendar)
    {
        folder.Write("in.ics", calendar);
        return ImportCommand(folder.Path(), (folder / "in.ics").string(), today);
    }

    testing::TempFolder folder;
};

TEST_F(ImportCommandTest, AddsAfterTheStoredLinesAndNotTwice)
{
    folder.Write("Appointments.txt", "08:00 01/05/2024 Gym @ " + flags);
    const std::string calendar = Calendar(Event("20240501T080000", "Gym") + Event("20240501T090000", "Dentist")
        + Event("20240501T090000", "Dentist"));
    // Gym matches the stored row, so it is skipped and reported, while both Dentist events are
    // added. A report of skipped rows alone still gives status 0.
    const CommandOutput first = Run(calendar);
    EXPECT_EQ(first.errorOutput, "pebbleJOURNAL: 1 appointment was in Appointments.txt already and is not added again\n");
    EXPECT_EQ(first.status, 0);
    // Two events with the same text and time are two appointments.
    const std::string stored = "08:00 01/05/2024 Gym @ " + flags + "09:00 01/05/2024 Dentist @ " + flags
        + "09:00 01/05/2024 Dentist @ " + flags;
    EXPECT_EQ(folder.Read("Appointments.txt"), stored);

    // A second run finds all three events already stored and adds nothing.
    const CommandOutput second = Run(calendar);
    EXPECT_EQ(second.errorOutput, "pebbleJOURNAL: 3 appointments were in Appointments.txt already and are not added again\n");
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(folder.Read("Appointments.txt"), stored);
}

TEST_F(ImportCommandTest, IntoAnEmptyFolderCreatesTheFile)
{
    const CommandOutput output = Run(Calendar(Event("20240501T090000", "Dentist")));
    EXPECT_EQ(output.errorOutput, "");
    EXPECT_EQ(output.status, 0);
    EXPECT_EQ(folder.Read("Appointments.txt"), "09:00 01/05/2024 Dentist @ " + flags);
}

TEST_F(ImportCommandTest, AFileThatIsNotWholeChangesNothing)
{
    folder.Write("Appointments.txt", "08:00 01/05/2024 Gym @ " + flags);
    const CommandOutput output = Run("BEGIN:VCALENDAR\r\n" + Event("20240501T090000", "Dentist"));
    EXPECT_EQ(output.errorOutput,
        "pebbleJOURNAL: " + (folder / "in.ics").string()
            + ", line 6: the file is cut short: END:VCALENDAR for the BEGIN of line 1 is missing; nothing is imported\n");
    EXPECT_EQ(output.status, 1);
    EXPECT_EQ(folder.Read("Appointments.txt"), "08:00 01/05/2024 Gym @ " + flags);
}

TEST_F(ImportCommandTest, AMissingFileIsAFailure)
{
    const CommandOutput output = ImportCommand(folder.Path(), (folder / "none.ics").string(), today);
    EXPECT_EQ(output.errorOutput, "pebbleJOURNAL: cannot read " + (folder / "none.ics").string() + ": File not found\n");
    EXPECT_EQ(output.status, 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "Appointments.txt"));
}

TEST_F(ImportCommandTest, AFileTooLargeToReadIsAFailure)
{
    folder.WriteHuge("huge.ics");
    const CommandOutput output = ImportCommand(folder.Path(), (folder / "huge.ics").string(), today);
    EXPECT_EQ(output.errorOutput,
        "pebbleJOURNAL: cannot read " + (folder / "huge.ics").string()
            + ": Path/File access error (larger than 256 MiB, far more than any calendar holds)\n");
    EXPECT_EQ(output.status, 1);
    EXPECT_FALSE(std::filesystem::exists(folder / "Appointments.txt"));
}

TEST_F(ImportCommandTest, EventLeftOutIsAFailureButTheOthersAreImported)
{
    const CommandOutput output = Run(Calendar(Event("20240501T090000", "Tea → cake") + Event("20240501T100000", "Cake")));
    EXPECT_EQ(output.errorOutput,
        "pebbleJOURNAL: \"Tea → cake\" at 09:00 01/05/2024 (line 4) is left out: its summary holds \"→\", which "
        "Appointments.txt cannot hold\n");
    EXPECT_EQ(output.status, 1);
    EXPECT_EQ(folder.Read("Appointments.txt"), "10:00 01/05/2024 Cake @ " + flags);
}

TEST_F(ImportCommandTest, KeepsTheLinesALoadCannotReadAndDoesNotAddThemAgain)
{
    const std::string bad = "09:00 01/05/2024 Broken @ " + std::string(" @ maybe @ False @ False @ False @ False\r\n");
    const std::string after = "10:00 01/05/2024 Cake @ " + flags;
    folder.Write("Appointments.txt", "08:00 01/05/2024 Gym @ " + flags + bad + after);
    const CommandOutput output = Run(Calendar(Event("20240501T100000", "Cake") + Event("20240501T110000", "Tea")));
    // The load's own error first, however the store words it, then the import's.
    EXPECT_TRUE(std::regex_match(output.errorOutput,
        std::regex("pebbleJOURNAL: Error 13 loading data\\. [^\n]*line 2 of Appointments\\.txt[^\n]*\n"
                                "pebbleJOURNAL: 1 appointment was in Appointments\\.txt already and is not added again\n")))
        << output.errorOutput;
    EXPECT_EQ(output.status, 1);
    EXPECT_EQ(folder.Read("Appointments.txt"), "08:00 01/05/2024 Gym @ " + flags + "11:00 01/05/2024 Tea @ " + flags + bad + after);
}

// While Appointments.txt cannot be read, the tray program saves its whole
// table to the side file, over whatever an import would have put there.
TEST_F(ImportCommandTest, RefusesWhileAppointmentsTxtCannotBeReadAndTheRunningProgramKeepsItsOwn)
{
    // A FIFO in place of Appointments.txt is not a regular file, so neither the running DataFiles
    // nor the import can read the store.
    ASSERT_EQ(::mkfifo((folder / "Appointments.txt").c_str(), 0600), 0);
    testing::RecordingMessageBoxes boxes;
    DataFiles running(folder.Path(), boxes);
    JournalState table;
    running.LoadAppointments(table);
    AppendAppointment(table, "Gym", "", "08:00", "01/05/2024", {});
    // With the store unreadable, this save goes to Appointments.unsaved.txt, as the check below
    // shows.
    ASSERT_TRUE(running.SaveAppointments(table));

    const std::string calendar = Calendar(Event("20240501T090000", "Dentist") + Event("20240501T090000", "Tea → cake"));
    // The import refuses outright, even for the Dentist event that could be stored, and leaves the
    // side file as the running program wrote it.
    const CommandOutput refused = Run(calendar);
    EXPECT_EQ(refused.errorOutput,
        "pebbleJOURNAL: Error 75 loading data. Path/File access error (not a regular file); nothing is imported while "
        "Appointments.txt cannot be read\n");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(folder.Read("Appointments.unsaved.txt"), "08:00 01/05/2024 Gym @ " + flags);

    AppendAppointment(table, "Swim", "", "10:00", "01/05/2024", {});
    ASSERT_TRUE(running.SaveAppointments(table));
    // Replacing the FIFO with an empty file lets the next save write Gym and Swim to
    // Appointments.txt. The import then adds Dentist after them and skips the "→" event, so it
    // returns 1.
    std::filesystem::remove(folder / "Appointments.txt");
    folder.Write("Appointments.txt", "");
    ASSERT_TRUE(running.SaveAppointments(table));
    EXPECT_EQ(Run(calendar).status, 1);
    EXPECT_EQ(folder.Read("Appointments.txt"),
        "08:00 01/05/2024 Gym @ " + flags + "10:00 01/05/2024 Swim @ " + flags + "09:00 01/05/2024 Dentist @ " + flags);
}

TEST_F(ImportCommandTest, NamesTheEventsBeyondTheTablesLimit)
{
    std::string full;
    // 32766 rows leave room for one more under the limit of 32767, so Fits is added and each later
    // event is named as left out.
    for (int i = 0; i < 32766; ++i)
        full += "08:00 01/05/2024 Gym @ " + flags;
    folder.Write("Appointments.txt", full);
    const CommandOutput output = Run(Calendar(
        Event("20240501T090000", "Fits") + Event("20240501T100000", "Late") + Event("20240501T110000", "Later")));
    EXPECT_EQ(output.errorOutput,
        "pebbleJOURNAL: \"Late\" at 10:00 01/05/2024 is left out: Appointments.txt holds the most appointments it can, 32767\n"
        "pebbleJOURNAL: \"Later\" at 11:00 01/05/2024 is left out: Appointments.txt holds the most appointments it can, "
        "32767\n");
    EXPECT_EQ(output.status, 1);
    EXPECT_EQ(folder.Read("Appointments.txt"), full + "09:00 01/05/2024 Fits @ " + flags);
}

} // namespace
} // namespace pebble

/*
 * Tests AgendaCommand, which reads Appointments.txt from a data folder and returns a CommandOutput
 * holding the day's appointments on standard output, error text and an exit status. Each test
 * writes files into a TempFolder, runs the command for 20/05/2024 and compares the three outputs.
 * The last test also checks, by size and modification time, that a run leaves every file and the
 * folder itself as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>

#include "core/shell/AgendaCommand.h"
#include "support/TempFolder.h"

namespace pebble {
namespace {

// The time 15:30 does not limit the agenda; appointments from 00:00 to 23:00 on that day are all
// listed.
const Date day = *Date::FromParts(2024, 5, 20, 15, 30);

std::string Line(const std::string& time, const std::string& description, const std::string& place = "")
{
    // Builds one stored row: time and date, then description and place joined by " @ ", then five
    // flags with only the first True, ended by CR LF.
    return time + " 20/05/2024 " + description + " @ " + place + " @ True @ False @ False @ False @ False\r\n";
}

class Agenda : public ::testing::Test {
protected:
    CommandOutput Run() const { return AgendaCommand(folder.Path(), day); }

    testing::TempFolder folder;
};

TEST_F(Agenda, IsTheWholeDayUncutWithLineFeeds)
{
    // Far past the 255 characters a notification shows, in reverse order.
    std::string file;
    std::string expected;
    // Writes the hours from 23 down to 0 but prepends each one to expected, so expected runs from
    // 00:00 to 23:00 and the agenda must come out sorted by time. Even hours get a place, printed
    // as " @ Room n"; odd hours print no " @ ".
    for (int hour = 23; hour >= 0; --hour) {
        const std::string time = (hour < 10 ? "0" : "") + std::to_string(hour) + ":00";
        const std::string description = "Appointment number " + std::to_string(hour) + " of a long day";
        file += Line(time, description, hour % 2 == 0 ? "Room " + std::to_string(hour) : "");
        expected = time + " " + description + (hour % 2 == 0 ? " @ Room " + std::to_string(hour) : "") + "\n" + expected;
    }
    folder.Write("Appointments.txt", file);
    const CommandOutput output = Run();
    // Lines end with LF only, and the whole text is there with nothing cut.
    EXPECT_EQ(output.standardOutput, expected);
    EXPECT_EQ(output.errorOutput, "");
    EXPECT_EQ(output.status, 0);
}

TEST_F(Agenda, OfADayWithoutAppointmentsSaysSo)
{
    folder.Write("Appointments.txt", "");
    const CommandOutput output = Run();
    EXPECT_EQ(output.standardOutput, "No appointments on this day\n");
    EXPECT_EQ(output.status, 0);
}

// A missing file is an error with status 1, unlike an empty file, which gives a message and status
// 0.
TEST_F(Agenda, WithoutAppointmentsFileIsNoAgendaButAnError)
{
    const CommandOutput output = Run();
    EXPECT_EQ(output.standardOutput, "");
    EXPECT_EQ(output.errorOutput,
        "pebbleJOURNAL: cannot read " + (folder / "Appointments.txt").string() + ": File not found\n");
    EXPECT_EQ(output.status, 1);
}

// The second row's first flag, "yes", is not a flag value, so reading stops there: the row before
// it is printed, the row after it is not, and the status is 1.
TEST_F(Agenda, StoppedByABadLineShowsTheLinesBeforeItAndSaysWhichLine)
{
    folder.Write("Appointments.txt",
        Line("09:00", "Before") + "10:00 20/05/2024 Broken @  @ yes @ False @ False @ False @ False\r\n"
            + Line("11:00", "After"));
    const CommandOutput output = Run();
    EXPECT_EQ(output.standardOutput, "09:00 Before\n");
    EXPECT_EQ(output.errorOutput,
        "pebbleJOURNAL: line 2 of " + (folder / "Appointments.txt").string()
            + " cannot be read (Type mismatch); the appointments from there on are left out\n");
    EXPECT_EQ(output.status, 1);
}

std::string SizeAndModificationTime(const std::filesystem::path& path)
{
    // lstat measures a symbolic link itself rather than its target, and the nanosecond part of
    // mtime catches a rewrite within the same second.
    struct stat status {};
    EXPECT_EQ(::lstat(path.c_str(), &status), 0);
    return std::to_string(status.st_size) + " " + std::to_string(status.st_mtim.tv_sec) + "."
        + std::to_string(status.st_mtim.tv_nsec);
}

// Every entry of the folder with its size and modification time, and the
// folder's own, which a file made and removed again (a lock) would change.
std::map<std::string, std::string> Listing(const std::filesystem::path& folder)
{
    // The "." entry records the folder itself, whose mtime changes when any entry is made or
    // removed.
    std::map<std::string, std::string> listing { { ".", SizeAndModificationTime(folder) } };
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
        listing[entry.path().filename().string()] = SizeAndModificationTime(entry.path());
    return listing;
}

TEST_F(Agenda, WritesCreatesAndRemovesNothing)
{
    // Whatever the files hold, leftovers of a killed save included, which a
    // load of the tray program would remove.
    const std::string unreadable = "10:00 20/05/2024 Broken\r\n";
    // There are three cases: a good file, an unreadable one and no file at all. Each gets a fresh
    // folder with a side file, a half-written save and an options file.
    for (const std::string& appointments : { Line("09:00", "Dentist"), unreadable, std::string() }) {
        testing::TempFolder other;
        if (!appointments.empty())
            other.Write("Appointments.txt", appointments);
        other.Write("Appointments.unsaved.txt", Line("08:00", "Side file") + unreadable);
        other.Write("Appointments.txt.new-123", "half a save");
        other.Write("Options.txt", " 1\r\n 2\r\n");
        const std::map<std::string, std::string> before = Listing(other.Path());
        const CommandOutput output = AgendaCommand(other.Path(), day);
        // Every case ends with status 1 and still prints something; the listings taken before and
        // after the run must match.
        EXPECT_EQ(output.status, 1);
        EXPECT_NE(output.standardOutput, "");
        EXPECT_EQ(Listing(other.Path()), before) << appointments;
    }
}

} // namespace
} // namespace pebble

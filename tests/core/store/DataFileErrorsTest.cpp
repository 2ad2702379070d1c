/*
 * Tests that DataFiles reports each failed load or save in one message box, and keeps what it can.
 * A load reads lines into the table until the first line it cannot take. The records before that
 * line stay, and that line and everything after it go byte for byte into state.Unread.lines. A
 * later save writes the table and then those unread bytes, so the file comes back unchanged. The
 * tests cover a missing file, a missing folder, a directory in the file's place, an unreadable
 * side file and a full table.
 */
#include "DataFilesFixture.h"
#include "core/store/AppointmentTable.h"

#include <filesystem>

namespace pebble::testing {
namespace {

const std::string goodLine = "09:30 12/03/2004 Dentist @ High Street @ True @ False @ False @ True @ False";
const std::string otherLine = "14:00 13/03/2004 Team meeting @  @ False @ False @ False @ False @ True";
// Tail of every bad-line message, after the line number and the file name.
const std::string kept = "; that line and the ones after it are kept in the file as they are)";

using DataFileErrors = DataFilesTest;

// One broken file: its bytes, the single box text expected, how many records load before the stop,
// and the exact unread remainder with its line endings.
struct BadFile {
    std::string bytes;
    std::string message;
    int appointmentsBefore;
    std::string unreadLines;
};

TEST_F(DataFileErrors, ALoadStopsAtTheFirstLineItCannotRead)
{
    const std::string invalid = "Error 5 loading data.\r\nInvalid procedure call or argument (line ";
    const std::string mismatch = "Error 13 loading data.\r\nType mismatch (line ";
    const std::string fiveAts = "09:30 12/03/2004 Dentist @ High Street @ True @ False @ False @ True";
    // Short lines, empty lines and missing fields give the first message. A flag word other than
    // True or False, an impossible date or a time such as 9.30 give the second.
    // otherLine.substr(0, 66) ends just after the last separator, so the fifth flag is missing. In
    // the second case, the valid otherLine after the empty line is still not loaded.
    const BadFile cases[] = {
        { goodLine + "\r\n\r\n", invalid + "2 of Appointments.txt" + kept, 1, "\r\n" },
        { goodLine + "\r\n\r\n" + otherLine + "\r\n", invalid + "2 of Appointments.txt" + kept, 1,
            "\r\n" + otherLine + "\r\n" },
        { goodLine + "\r\n" + fiveAts + "\r\n" + otherLine, invalid + "2 of Appointments.txt" + kept, 1,
            fiveAts + "\r\n" + otherLine },
        { "09:30 12/03/2004 @ Place @ True @ False @ False @ True @ False\r\n", invalid + "1 of Appointments.txt" + kept,
            0, "09:30 12/03/2004 @ Place @ True @ False @ False @ True @ False\r\n" },
        { otherLine.substr(0, 66) + "\n", invalid + "1 of Appointments.txt" + kept, 0, otherLine.substr(0, 66) + "\n" },
        { "short\r\n", invalid + "1 of Appointments.txt" + kept, 0, "short\r\n" },
        { goodLine + "\r\n" + otherLine + "\r\n09:30 12/03/2004 X @  @ yes @ False @ False @ False @ False\r\n",
            mismatch + "3 of Appointments.txt" + kept, 2,
            "09:30 12/03/2004 X @  @ yes @ False @ False @ False @ False\r\n" },
        { "09:30 31/02/2004 X @  @ True @ False @ False @ False @ False\r\n", mismatch + "1 of Appointments.txt" + kept,
            0, "09:30 31/02/2004 X @  @ True @ False @ False @ False @ False\r\n" },
        { "9.30  12/03/2004 X @  @ True @ False @ False @ False @ False\r\n", mismatch + "1 of Appointments.txt" + kept,
            0, "9.30  12/03/2004 X @  @ True @ False @ False @ False @ False\r\n" },
    };
    // The fixture's state is not reset between rounds, so each count check also shows that a load
    // replaces the table left by the round before.
    for (const BadFile& bad : cases) {
        boxes.shown.clear();
        folder.Write("Appointments.txt", bad.bytes);
        files.LoadAppointments(state);
        EXPECT_EQ(BoxTexts(), std::vector<std::string> { bad.message }) << bad.bytes;
        EXPECT_EQ(state.AppointmentCount, bad.appointmentsBefore) << bad.bytes;
        EXPECT_EQ(state.Unread.lines, bad.unreadLines) << bad.bytes;
        // Record 0 comes from goodLine and record 1 from otherLine in the cases that load two.
        for (int i = 0; i < state.AppointmentCount; ++i) {
            EXPECT_EQ(state.AppointmentTable[i].Description, i == 0 ? "Dentist" : "Team meeting");
        }
    }
}

TEST_F(DataFileErrors, TheErrorBoxHasOneOkButtonNoIconAndTheApplicationTitle)
{
    // No file was written, so the load fails on the missing file and shows the one box checked
    // below.
    files.LoadAppointments(state);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "pebbleJournal");
    EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::None);
}

TEST_F(DataFileErrors, AMissingFileEmptiesTheTableAndTheNextSaveCreatesIt)
{
    // This record, added before the load, shows that a failed load still empties the table.
    Append("Before", "", "09:00", "01/02/2004");
    files.LoadAppointments(state);
    EXPECT_EQ(BoxTexts(), std::vector<std::string> { "Error 53 loading data.\r\nFile not found" });
    EXPECT_EQ(state.AppointmentCount, 0);

    Append("First", "", "09:00", "01/02/2004");
    files.SaveAppointments(state);
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(folder.Read("Appointments.txt"), "09:00 01/02/2004 First @  @ False @ False @ False @ False @ False\r\n");
}

TEST_F(DataFileErrors, AFolderThatDoesNotExist)
{
    // Pointed at a subfolder that does not exist, each of the four calls shows its own box in call
    // order, and none of them creates the folder.
    DataFiles nowhere(folder / "absent", boxes);
    Append("Kept", "", "09:00", "01/02/2004");
    nowhere.SaveAppointments(state);
    nowhere.LoadAppointments(state);
    nowhere.LoadOptions(state);
    nowhere.SaveOptions(state);
    EXPECT_EQ(BoxTexts(),
        (std::vector<std::string> { "Error 76 saving data.\r\nPath not found", "Error 76 loading data.\r\nPath not found",
            "Error 76 loading options.\r\nPath not found", "Error 76 saving options.\r\nPath not found" }));
    EXPECT_EQ(state.AppointmentCount, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "absent"));
}

TEST_F(DataFileErrors, AFolderStandingWhereTheFileShouldBe)
{
    std::filesystem::create_directory(folder / "Appointments.txt");
    Append("Unsaved", "", "09:00", "01/02/2004");
    files.SaveAppointments(state);
    files.LoadAppointments(state);
    const std::string accessError = "\r\nPath/File access error (Is a directory)";
    EXPECT_EQ(BoxTexts(),
        (std::vector<std::string> { "Error 75 saving data." + accessError, "Error 75 loading data." + accessError }));
    // The new file that was to replace it is gone again.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

// The side file is 2^40 bytes. The load names it in its box yet still loads the main file, and a
// save succeeds without touching it.
TEST_F(DataFileErrors, ASideFileTooLargeToReadIsNamedAndLeftAsItIs)
{
    folder.Write("Appointments.txt", goodLine + "\r\n");
    folder.WriteHuge("Appointments.unsaved.txt");
    files.LoadAppointments(state);
    EXPECT_EQ(BoxTexts(),
        std::vector<std::string> { "Error 75 loading data.\r\nPath/File access error (Appointments.unsaved.txt cannot be read)" });
    EXPECT_EQ(state.AppointmentCount, 1);
    EXPECT_TRUE(files.SaveAppointments(state));
    EXPECT_EQ(std::filesystem::file_size(folder / "Appointments.unsaved.txt"), std::uintmax_t { 1 } << 40);
}

TEST_F(DataFileErrors, LinesBeyondTheTablesLimitAreKept)
{
    std::string bytes;
    for (int i = 0; i < MaxAppointmentCount; ++i)
        bytes += goodLine + "\r\n";
    const std::string beyond = otherLine + "\r\n" + otherLine + "\r\n";
    folder.Write("Appointments.txt", bytes + beyond);
    files.LoadAppointments(state);
    EXPECT_EQ(BoxTexts(), std::vector<std::string> { "Error 6 loading data.\r\nOverflow (line 32768 of Appointments.txt" + kept });
    EXPECT_EQ(state.AppointmentCount, 32767);
    EXPECT_EQ(state.Unread.lines, beyond);
    files.SaveAppointments(state);
    EXPECT_EQ(folder.Read("Appointments.txt"), bytes + beyond);
}

} // namespace
} // namespace pebble::testing

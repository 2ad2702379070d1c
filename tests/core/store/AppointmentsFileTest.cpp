/*
 * Checks how the appointments table is saved to and loaded from Appointments.txt through the
 * DataFilesTest fixture. Its files, state, folder and boxes members stand for the data files, the
 * table, a temporary folder and the message boxes shown. Each record is one CR LF line holding
 * time, date, description, place and five reminder flags, with " @ " between the fields. Saving
 * writes each character of a text as one byte and leaves out deleted records and records the file
 * cannot hold. Loading accepts looser forms of a line and should show no box.
 */
#include "DataFilesFixture.h"

#include <filesystem>

namespace pebble::testing {
namespace {

// The stored form starts with "HH:MM DD/MM/YYYY " and puts a blank on each side of every @.
const std::string dentistLine = "09:30 12/03/2004 Dentist @ High Street @ True @ False @ False @ True @ False";
const std::string meetingLine = "14:00 13/03/2004 Team meeting @  @ False @ False @ False @ False @ True";

using AppointmentsFile = DataFilesTest;

TEST_F(AppointmentsFile, TheWorkedExamplesAreWrittenByteForByte)
{
    Append("Dentist", "High Street", "09:30", " 12/03/2004", { True, False, False, True, False });
    // The 12-hour time is stored as 14:00, and the date's leading blank is not doubled.
    Append("Team meeting", "", "2:00 PM", " 13/03/2004", { False, False, False, False, True });
    files.SaveAppointments(state);

    EXPECT_EQ(folder.Read("Appointments.txt"), dentistLine + "\r\n" + meetingLine + "\r\n");
    EXPECT_EQ(dentistLine.size(), 76u);
    EXPECT_EQ(meetingLine.size(), 71u);
    // Positions are counted from 1, giving the column where each @ lands.
    std::vector<std::size_t> dentistAts, meetingAts;
    for (std::size_t i = 0; i < dentistLine.size(); ++i) {
        if (dentistLine[i] == '@')
            dentistAts.push_back(i + 1);
    }
    for (std::size_t i = 0; i < meetingLine.size(); ++i) {
        if (meetingLine[i] == '@')
            meetingAts.push_back(i + 1);
    }
    // "09:30 12/03/2004 " is 17 characters, so "Dentist" ends at 24 and the first @ follows its
    // blank at 26. For "Team meeting", ending at 29, the first @ is at 31.
    EXPECT_EQ(dentistAts, (std::vector<std::size_t> { 26, 40, 47, 55, 63, 70 }));
    EXPECT_EQ(meetingAts, (std::vector<std::size_t> { 31, 34, 42, 50, 58, 66 }));

    JournalState loaded;
    files.LoadAppointments(loaded);
    // An empty boxes list means the load raised no message.
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_EQ(loaded.AppointmentCount, 2);
    EXPECT_EQ(loaded.AppointmentTable[0], state.AppointmentTable[0]);
    EXPECT_EQ(loaded.AppointmentTable[1], state.AppointmentTable[1]);
}

TEST_F(AppointmentsFile, TextsSurviveExactly)
{
    // Blanks at both ends, characters outside ASCII and a tab must all come back unchanged.
    const char* descriptions[] = { "", "  blanks at both ends  ", "Café “Zum Löwen” – €5", "tab\there" };
    for (const char* description : descriptions)
        Append(description, "", "08:00", "01/02/2004");
    Append("Somewhere", " Hall 2 ", "08:15", "01/02/2004");
    files.SaveAppointments(state);

    const std::string bytes = folder.Read("Appointments.txt");
    // The empty description still gets the blanks around its separator, so two blanks follow the
    // date.
    EXPECT_EQ(bytes.substr(0, 26), "08:00 01/02/2004  @  @ Fal");
    // Each non-ASCII character of the description is stored as a single byte.
    EXPECT_NE(bytes.find("Caf\xE9 \x93Zum L\xF6wen\x94 \x96 \x80" "5 @"), std::string::npos);

    JournalState loaded;
    files.LoadAppointments(loaded);
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_EQ(loaded.AppointmentCount, 5);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(loaded.AppointmentTable[i].Description, descriptions[i]);
    EXPECT_EQ(loaded.AppointmentTable[4].Place, " Hall 2 ");
}

TEST_F(AppointmentsFile, AnyLengthOfTextReadsBack)
{
    // Its separators lie beyond character 32767, where 16-bit positions would overflow.
    const std::string longDescription(40000, 'x');
    Append(longDescription.c_str(), "Hall", "08:00", "01/02/2004");
    files.SaveAppointments(state);
    JournalState loaded;
    files.LoadAppointments(loaded);
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_EQ(loaded.AppointmentCount, 1);
    EXPECT_EQ(loaded.AppointmentTable[0], state.AppointmentTable[0]);
}

TEST_F(AppointmentsFile, SecondsAreNotStored)
{
    Append("Precise", "", "10:20:30", "01/02/2004");
    files.SaveAppointments(state);
    files.LoadAppointments(state);
    // Seconds are dropped on save, so 10:20:30 reads back as 10:20:00.
    EXPECT_EQ(state.AppointmentTable[0].StartDateAndTime, Date::FromParts(2004, 2, 1, 10, 20, 0));
}

TEST_F(AppointmentsFile, DeletedRecordsAreLeftOutAndTheRestKeepTheirOrder)
{
    Append("One", "", "09:00", "01/02/2004");
    Append("Two", "", "08:00", "01/02/2004");
    Append("Three", "", "07:00", "01/02/2004");
    state.AppointmentTable[1].Deleted = True;
    files.SaveAppointments(state);
    // Reloading closes the gap left by the deleted middle record, keeping the others in order.
    files.LoadAppointments(state);
    ASSERT_EQ(state.AppointmentCount, 2);
    EXPECT_EQ(state.AppointmentTable[0].Description, "One");
    EXPECT_EQ(state.AppointmentTable[1].Description, "Three");

    state.AppointmentTable[0].Deleted = True;
    state.AppointmentTable[1].Deleted = True;
    files.SaveAppointments(state);
    // With every record deleted the file is written empty, not removed.
    EXPECT_EQ(folder.Read("Appointments.txt"), "");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(AppointmentsFile, LineEndingsAndAnEmptyFile)
{
    // An empty file loads as an empty table.
    folder.Write("Appointments.txt", "");
    files.LoadAppointments(state);
    EXPECT_EQ(state.AppointmentCount, 0);

    // CR LF, a bare LF from an editor on Linux, and a last line without any ending.
    folder.Write("Appointments.txt", dentistLine + "\r\n" + meetingLine + "\n" + dentistLine);
    files.LoadAppointments(state);
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_EQ(state.AppointmentCount, 3);
    EXPECT_EQ(state.AppointmentTable[1].Description, "Team meeting");
    // The last line, with no ending at all, is still read whole, down to its final flag.
    EXPECT_EQ(state.AppointmentTable[2].Remind4, False);
}

TEST_F(AppointmentsFile, FlagsInOtherForms)
{
    // Flags are read without regard to case, -1 and 1 mean true, 0 means false, and leading blanks
    // are skipped.
    const std::pair<const char*, Boolean> flags[] = {
        { "True", True }, { "False", False }, { "TRUE", True }, { "false", False }, { "-1", True }, { "1", True },
        { "0", False }, { "  True", True },
    };
    std::string text;
    for (const auto& [flag, value] : flags)
        text += std::string("09:00 01/02/2004 X @  @ False @ False @ False @ False @ ") + flag + "\r\n";
    folder.Write("Appointments.txt", text);
    files.LoadAppointments(state);
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_EQ(state.AppointmentCount, static_cast<int>(std::size(flags)));
    for (std::size_t i = 0; i < std::size(flags); ++i)
        EXPECT_EQ(state.AppointmentTable[i].Remind4, flags[i].second) << flags[i].first;
}

TEST_F(AppointmentsFile, TheCharacterBesideEachSeparatorIsSkippedUnseen)
{
    // One character on each side of every @ is skipped without being checked, so these dots are
    // dropped just as blanks would be.
    folder.Write("Appointments.txt", "09:00 01/02/2004 Desc.@.Place.@.True.@.False.@ False @ False @ False\r\n");
    files.LoadAppointments(state);
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_EQ(state.AppointmentCount, 1);
    EXPECT_EQ(state.AppointmentTable[0].Description, "Desc");
    EXPECT_EQ(state.AppointmentTable[0].Place, "Place");
    EXPECT_EQ(state.AppointmentTable[0].Remind0, True);
}

// Lines the program writes are read at fixed places; a line that strays from
// that form anywhere must still give the very same record.
TEST_F(AppointmentsFile, AWrittenLineAndItsLooserFormsGiveTheSameRecord)
{
    // In every looser line the description still starts at the 18th character. The time and date
    // before it may be unpadded and blank-filled, flags may be spelled other ways, and other
    // characters may stand around the separators.
    const char* lines[] = {
        "09:05 01/02/2004 Caf\xE9 @ Room @ True @ False @ True @ False @ True",
        "9:05 01/02/2004  Caf\xE9 @ Room @ True @ False @ True @ False @ True",
        "09:05 1/2/2004   Caf\xE9 @ Room @ True @ False @ True @ False @ True",
        "09:05 01/02/2004 Caf\xE9 @ Room @ true @ 0 @ -1 @ FALSE @ 1",
        "09:05 01/02/2004 Caf\xE9x@xRoomx@xTrue @ False\t@ True @ False @\tTrue",
        "09:05 01/02/2004 Caf\xE9 @ Room @  True @ False @ True @ False @ True ",
    };
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    folder.Write("Appointments.txt", text);
    files.LoadAppointments(state);
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_EQ(state.AppointmentCount, static_cast<int>(std::size(lines)));
    // The single stored byte reads back as "Café".
    EXPECT_EQ(state.AppointmentTable[0].Description, "Café");
    EXPECT_EQ(state.AppointmentTable[0].StartDateAndTime, *Date::FromParts(2004, 2, 1, 9, 5));
    for (std::size_t i = 1; i < std::size(lines); ++i)
        EXPECT_EQ(state.AppointmentTable[i], state.AppointmentTable[0]) << lines[i];
}

TEST_F(AppointmentsFile, TextsThatLookLikeFlagsStayTexts)
{
    // Texts equal to flag words stay texts. In the second line the extra blank after the date and
    // after the first @ becomes part of the texts, since only one character is skipped beside each
    // separator.
    folder.Write("Appointments.txt", "09:00 01/02/2004 True @ False @ True @ False @ True @ False @ True\r\n"
                                     "09:00 01/02/2004  True @  False @ True @ False @ True @ False @ True\r\n");
    files.LoadAppointments(state);
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_EQ(state.AppointmentCount, 2);
    EXPECT_EQ(state.AppointmentTable[0].Description, "True");
    EXPECT_EQ(state.AppointmentTable[0].Place, "False");
    EXPECT_EQ(state.AppointmentTable[1].Description, " True");
    EXPECT_EQ(state.AppointmentTable[1].Place, " False");
    EXPECT_EQ(state.AppointmentTable[1].Remind0, True);
    EXPECT_EQ(state.AppointmentTable[1].Remind4, True);
}

TEST_F(AppointmentsFile, ALoneCarriageReturnInATextSurvivesALoadAndASave)
{
    // A CR not followed by LF belongs to the text, not to a line end, and is written back
    // unchanged.
    const std::string bytes = "09:00 01/02/2004 Dent\rist @ Room\r @ False @ False @ False @ False @ True\r\n";
    folder.Write("Appointments.txt", bytes);
    files.LoadAppointments(state);
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_EQ(state.AppointmentCount, 1);
    EXPECT_EQ(state.AppointmentTable[0].Description, "Dent\rist");
    files.SaveAppointments(state);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(folder.Read("Appointments.txt"), bytes);
}

// Only code that bypasses AddAppointment can put such a text in the table;
// one record must still never keep every other one from being saved.
TEST_F(AppointmentsFile, ARecordTheFileCannotHoldIsLeftOutAndTheRestAreSaved)
{
    Append("Before", "", "08:00", "01/02/2004");
    Append("Refused", "", "09:00", "01/02/2004");
    Append("After", "", "10:00", "01/02/2004");
    const std::string saved = "08:00 01/02/2004 Before @  @ False @ False @ False @ False @ False\r\n"
                              "10:00 01/02/2004 After @  @ False @ False @ False @ False @ False\r\n";
    const std::string leftOut = "Error 5 saving data.\r\nInvalid procedure call or argument (the text \"";
    // Each refused text is paired with the way the message names its cause: the separator, a line
    // feed, and a character with no single-byte form.
    const std::pair<const char*, const char*> refused[] = {
        { "Tea @ five", "\"@\"" }, { "Two\nlines", "a line feed" }, { "Arrow →", "\"→\"" } };
    for (const auto& [description, named] : refused) {
        boxes.shown.clear();
        // The file is removed so that the save must write a fresh one holding the other records.
        std::filesystem::remove(folder / "Appointments.txt");
        state.AppointmentTable[1].Description = description;
        files.SaveAppointments(state);
        // One box per save reports Error 5 with the refused text and the reason.
        EXPECT_EQ(BoxTexts(),
            std::vector<std::string> { leftOut + description + "\" holds " + named
                + ", which Appointments.txt cannot hold; that appointment is left out, the others are saved)" });
        EXPECT_EQ(folder.Read("Appointments.txt"), saved);
    }

    boxes.shown.clear();
    // With a second bad record, the box names only the first in table order and counts both.
    state.AppointmentTable[0].Place = "Room @ 4";
    files.SaveAppointments(state);
    EXPECT_EQ(BoxTexts(),
        std::vector<std::string> { leftOut
            + "Room @ 4\" holds \"@\", which Appointments.txt cannot hold; 2 appointments are left out, the others "
              "are saved)" });
    EXPECT_EQ(folder.Read("Appointments.txt"), "10:00 01/02/2004 After @  @ False @ False @ False @ False @ False\r\n");
    // Only Appointments.txt remains, so the save leaves no other file in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

// Left out of the file, such a record lives on in the table: the delete
// dialog's reload after its save must not drop it, and each save tries it again.
TEST_F(AppointmentsFile, ARecordLeftOutOfTheSaveOutlivesTheReloadsAfterIt)
{
    Append("Dentist", "", "08:00", "01/02/2004");
    Append("Tea @ five", "", "17:00", "01/02/2004");
    Append("Gone", "", "10:00", "01/02/2004");
    files.SaveAppointments(state);
    boxes.shown.clear();

    state.AppointmentTable[2].Deleted = True;
    // The save still reports success although one record was left out.
    EXPECT_TRUE(files.SaveAppointments(state));
    files.LoadAppointments(state);
    ASSERT_EQ(state.AppointmentCount, 2);
    // After the reload the left-out record is still in the table, after the record that was saved.
    EXPECT_EQ(state.AppointmentTable[1].Description, "Tea @ five");
    EXPECT_EQ(boxes.shown.size(), 1u);

    EXPECT_TRUE(files.SaveAppointments(state));
    files.LoadAppointments(state);
    EXPECT_EQ(state.AppointmentCount, 2);
    // Each save tries the record again and shows one more box.
    EXPECT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(folder.Read("Appointments.txt"), "08:00 01/02/2004 Dentist @  @ False @ False @ False @ False @ False\r\n");
}

} // namespace
} // namespace pebble::testing

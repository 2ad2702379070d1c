#include "DataFilesFixture.h"

namespace pebble::testing {
namespace {

const std::string first = "09:30 12/03/2004 Dentist @ High Street @ True @ False @ False @ True @ False";
const std::string second = "14:00 13/03/2004 Team meeting @  @ False @ False @ False @ False @ True";
const std::string broken = "10:00 14/03/2004 Lost @ Found @ maybe @ False @ False @ False @ False";
const std::string fourth = "11:00 15/03/2004 Lunch @ Canteen @ False @ False @ True @ False @ False";
const std::string fifth = "12:00 16/03/2004 Call @  @ False @ False @ False @ False @ False";
const std::string added = "08:00 17/03/2004 Added @  @ False @ False @ False @ False @ False";

using UnreadLines = DataFilesTest;

TEST_F(UnreadLines, ABadLineAndTheLinesAfterItSurviveEverySave)
{
    const std::string tail = broken + "\r\n" + fourth + "\n" + fifth;
    folder.Write("Appointments.txt", first + "\r\n" + second + "\r\n" + tail);
    int countWhileTheBoxWasOpen = -1;
    boxes.onShow = [&] { countWhileTheBoxWasOpen = state.AppointmentCount; };
    files.LoadAppointments(state);
    EXPECT_EQ(BoxTexts(),
        std::vector<std::string> { "Error 13 loading data.\r\nType mismatch (line 3 of Appointments.txt; that line "
                                   "and the ones after it are kept in the file as they are)" });
    EXPECT_EQ(countWhileTheBoxWasOpen, 2);

    Append("Added", "", "08:00", "17/03/2004");
    files.SaveAppointments(state);
    EXPECT_EQ(folder.Read("Appointments.txt"), first + "\r\n" + second + "\r\n" + added + "\r\n" + tail);

    // Loading again stops at the same line, now the fourth; deleting a
    // loaded appointment still leaves the unread lines alone.
    files.LoadAppointments(state);
    EXPECT_NE(boxes.shown.back().text.find("(line 4 of"), std::string::npos);
    ASSERT_EQ(state.AppointmentCount, 3);
    state.AppointmentTable[0].Deleted = True;
    files.SaveAppointments(state);
    files.LoadAppointments(state);
    EXPECT_EQ(folder.Read("Appointments.txt"), second + "\r\n" + added + "\r\n" + tail);
    EXPECT_EQ(state.AppointmentCount, 2);
}

TEST_F(UnreadLines, AFileThatLoadsCleanlyCarriesNothingOver)
{
    folder.Write("Appointments.txt", first + "\r\n" + broken + "\r\n");
    files.LoadAppointments(state);
    folder.Write("Appointments.txt", first + "\r\n" + fourth + "\r\n");
    files.LoadAppointments(state);
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(state.Unread.lines, "");
    files.SaveAppointments(state);
    EXPECT_EQ(folder.Read("Appointments.txt"), first + "\r\n" + fourth + "\r\n");
}

} // namespace
} // namespace pebble::testing

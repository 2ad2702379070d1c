#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/store/AppointmentTable.h"
#include "core/store/TableChange.h"

namespace pebble::testing {
namespace {

Appointment Record(const char* description, const char* time, Boolean remind0 = False)
{
    JournalState scratch;
    AppendAppointment(scratch, description, "Room 4", time, "01/02/2004", { remind0, False, False, False, False });
    return scratch.AppointmentTable[0];
}

void Put(JournalState& state, const Appointment& record)
{
    SlotToAppend(state) = record;
    CountAppended(state);
}

std::vector<std::string> Marked(const JournalState& state)
{
    std::vector<std::string> marked;
    for (int i = 0; i < state.AppointmentCount; ++i)
        marked.push_back(state.AppointmentTable[i].Deleted != False ? "x" : "-");
    return marked;
}

TEST(TableChange, AppendedRecordsFollowTheTableAndWhatAFullTableCannotTakeIsKeptAsALine)
{
    JournalState state;
    Put(state, Record("Outside", "08:00"));
    const Appointment ours = Record("Ours", "09:00");
    MakeAgain(state, { { ours }, {} });
    ASSERT_EQ(state.AppointmentCount, 2);
    EXPECT_EQ(state.AppointmentTable[1], ours);

    state.AppointmentCount = MaxAppointmentCount;
    MakeAgain(state, { { ours }, {} });
    EXPECT_EQ(state.AppointmentCount, MaxAppointmentCount);
    EXPECT_EQ(state.Unread.lines, "09:00 01/02/2004 Ours @ Room 4 @ False @ False @ False @ False @ False\r\n");
}

TEST(TableChange, ADeletionMarksTheFirstUnmarkedSlotStoringTheSameAndCanBeTakenBack)
{
    JournalState state;
    const Appointment dentist = Record("Dentist", "09:00");
    Put(state, Record("Dentist", "09:00", True)); // another reminder: another appointment
    Put(state, dentist);
    Put(state, dentist);
    Appointment withSeconds = dentist;
    withSeconds.StartDateAndTime = dentist.StartDateAndTime.AddSeconds(30);

    const TableChange change { {}, { withSeconds, dentist, Record("Gone", "10:00") } };
    MakeAgain(state, change);
    EXPECT_EQ(Marked(state), (std::vector<std::string> { "-", "x", "x" }));
    TakeBackDeletions(state, { {}, { dentist } });
    EXPECT_EQ(Marked(state), (std::vector<std::string> { "-", "-", "x" }));
}

TEST(TableChange, TheShownRowIsKeptWhileItStoresTheSameElseTheFirstThatDoes)
{
    JournalState state;
    const Appointment dentist = Record("Dentist", "09:00");
    Put(state, Record("Outside", "08:00"));
    Put(state, dentist);
    Put(state, dentist);
    EXPECT_EQ(SlotStoring(state, dentist, 2), 2);
    EXPECT_EQ(SlotStoring(state, dentist, 0), 1);
    EXPECT_EQ(SlotStoring(state, Record("Gone", "10:00"), 0), -1);
    EXPECT_EQ(AppendedSince(state, 1).appended, (std::vector<Appointment> { dentist, dentist }));
    EXPECT_EQ(DeletionOf(state, 3).deleted.size(), 0u);
}

} // namespace
} // namespace pebble::testing

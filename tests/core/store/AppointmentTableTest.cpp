/*
 * Checks Appointment::Initialize and AppendAppointment on a JournalState. Initialize parses both
 * the stored and the dialog forms of date and time and clears Deleted. AppendAppointment fills the
 * next slot and counts it only when Initialize succeeds and the table is below
 * MaxAppointmentCount. It raises Error 13 for an unreadable date or time and Error 6 when the
 * table is full.
 */
#include <gtest/gtest.h>

#include "core/common/Error.h"
#include "core/store/AppointmentTable.h"

namespace pebble {
namespace {

const ReminderFlags noReminders {};

TEST(Appointment, InitializeReadsTheFileFormAndTheDialogForm)
{
    Appointment record;
    record.Deleted = True;
    // The date may carry a leading blank, and Deleted set beforehand is cleared.
    record.Initialize("Dentist", "High Street", "09:30", " 12/03/2004", True, False, False, True, False);
    EXPECT_EQ(record.StartDateAndTime, Date::FromParts(2004, 3, 12, 9, 30));
    EXPECT_EQ(record.Description, "Dentist");
    EXPECT_EQ(record.Place, "High Street");
    EXPECT_EQ((ReminderFlags { record.Remind0, record.Remind1, record.Remind2, record.Remind3, record.Remind4 }),
        (ReminderFlags { True, False, False, True, False }));
    EXPECT_EQ(record.Deleted, False);

    // "12:15 AM" reads as hour 0, and a written-out date with its weekday is accepted.
    record.Initialize("", "", "12:15 AM", "Friday, 12 March 2004", False, False, False, False, True);
    EXPECT_EQ(record.StartDateAndTime, Date::FromParts(2004, 3, 12, 0, 15));
}

TEST(AppointmentTable, AnUnreadableDateOrTimeLeavesTheRecordUncounted)
{
    JournalState state;
    AppendAppointment(state, "First", "", "09:00", " 01/01/2004", noReminders);
    // 31 February and hour 25 are both unreadable.
    for (const auto& [time, date] : { std::pair { "09:00", " 31/02/2004" }, std::pair { "25:00", " 02/01/2004" } }) {
        try {
            AppendAppointment(state, "Broken", "Nowhere", time, date, noReminders);
            ADD_FAILURE() << time << date;
        } catch (const Error& error) {
            EXPECT_EQ(error.Number(), 13);
        }
        EXPECT_EQ(state.AppointmentCount, 1);
        // Initialize had set the texts before it failed; the slot is simply not counted.
        EXPECT_EQ(state.AppointmentTable[1].Description, "Broken");
    }
    AppendAppointment(state, "Second", "", "10:00", " 02/01/2004", noReminders);
    EXPECT_EQ(state.AppointmentCount, 2);
    // The next successful append reuses the uncounted slot and overwrites it.
    EXPECT_EQ(state.AppointmentTable[1].Description, "Second");
}

TEST(AppointmentTable, TheCountStopsAt32767WithTheOverflowError)
{
    JournalState state;
    for (int i = 0; i < MaxAppointmentCount; ++i)
        AppendAppointment(state, "Filler", "", "09:00", " 01/01/2004", noReminders);
    // MaxAppointmentCount is 32767.
    ASSERT_EQ(state.AppointmentCount, 32767);
    try {
        AppendAppointment(state, "One too many", "", "10:00", " 02/01/2004", noReminders);
        ADD_FAILURE();
    } catch (const Error& error) {
        EXPECT_EQ(error.Number(), 6);
    }
    EXPECT_EQ(state.AppointmentCount, 32767);
    // The slot past the limit was written before the overflow was raised, but the count stays at
    // the limit.
    EXPECT_EQ(state.AppointmentTable[32767].Description, "One too many");
    EXPECT_EQ(state.AppointmentTable[32766].Description, "Filler");
}

} // namespace
} // namespace pebble

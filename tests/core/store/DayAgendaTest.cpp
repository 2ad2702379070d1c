/*
 * Tests how a day's agenda is built from the table. DayAppointmentsText lists the counted records
 * whose start falls on the given calendar day as "HH:MM description", adding " @ place" when there
 * is one. The lines are sorted by start and joined by CRLF with none at the end, or the text is
 * NoAppointmentsText when the day is empty. DayAppointmentSlots gives the table slots in the same
 * order, and AppointmentLine renders one record as description, place and the time in brackets.
 */
#include <gtest/gtest.h>

#include "core/store/AppointmentTable.h"
#include "core/store/DayAgenda.h"

namespace pebble {
namespace {

struct Entry {
    const char* description;
    const char* place;
    const char* time;
    const char* date;
};

// Appends in list order with no reminders, so each entry's table slot is its position in the list.
JournalState TableOf(std::initializer_list<Entry> entries)
{
    JournalState state;
    for (const Entry& entry : entries)
        AppendAppointment(state, entry.description, entry.place, entry.time, entry.date, {});
    return state;
}

const Date march12 = *Date::FromParts(2004, 3, 12);

TEST(DayAgenda, ListsTheDayInStartOrderWithPlaces)
{
    const JournalState state = TableOf({
        { "Team meeting", "", "14:00", "12/03/2004" },
        { "Other day", "", "10:00", "13/03/2004" },
        { "Dentist", "High Street", "09:30", "12/03/2004" },
    });
    EXPECT_EQ(DayAppointmentsText(state, march12), "09:30 Dentist @ High Street\r\n14:00 Team meeting");
}

// The slots are 0 (A), 1 (C) and 2 (B). A selection sort swaps the earliest, B, into the first
// place, giving B, C, A. C and A then tie and stay as they are, so equal starts do not keep table
// order.
TEST(DayAgenda, EqualStartsComeOutInTheSelectionSortsOrder)
{
    const JournalState state = TableOf({
        { "A", "", "10:00", "12/03/2004" },
        { "C", "", "10:00", "12/03/2004" },
        { "B", "", "09:00", "12/03/2004" },
    });
    EXPECT_EQ(DayAppointmentsText(state, march12), "09:00 B\r\n10:00 C\r\n10:00 A");
    // Line by line the slots of the same appointments, which a click on a line opens.
    EXPECT_EQ(DayAppointmentSlots(state, march12), (std::vector<std::size_t> { 2, 1, 0 }));
}

TEST(DayAgenda, TheWholeCalendarDayAndNothingElse)
{
    // Seconds are dropped from the shown time. Only 12 March 2004 matches, not the next midnight
    // or the same day a year later.
    const JournalState state = TableOf({
        { "Late", "", "23:59:59", "12/03/2004" },
        { "Next midnight", "", "00:00", "13/03/2004" },
        { "Midnight", "", "00:00", "12/03/2004" },
        { "Previous", "", "23:59", "11/03/2004" },
        { "Year later", "", "12:00", "12/03/2005" },
    });
    const std::string expected = "00:00 Midnight\r\n23:59 Late";
    EXPECT_EQ(DayAppointmentsText(state, march12), expected);
    // A date with 23:30 on it still selects the same day.
    EXPECT_EQ(DayAppointmentsText(state, march12.AddHours(23).AddMinutes(30)), expected);
    EXPECT_EQ(DayAppointmentsText(state, *Date::FromParts(2004, 3, 14)), NoAppointmentsText);
    EXPECT_EQ(DayAppointmentsText(JournalState {}, march12), "No appointments on this day");
}

TEST(DayAgenda, DeletedRecordsAndEmptyTextsAreStillShown)
{
    // An empty description leaves a trailing blank, a deleted record is listed like any other, and
    // 9:05 PM is shown as 21:05.
    JournalState state = TableOf({ { "", "", "09:30", "12/03/2004" }, { "Evening", "", "9:05 PM", "12/03/2004" } });
    state.AppointmentTable[0].Deleted = True;
    EXPECT_EQ(DayAppointmentsText(state, march12), "09:30 \r\n21:05 Evening");
    EXPECT_EQ(AppointmentLine(state, 0), " (09:30)");
}

TEST(DayAgenda, OnlyCountedRecordsAreListed)
{
    JournalState state = TableOf({ { "Kept", "", "09:00", "12/03/2004" }, { "Stale", "", "10:00", "12/03/2004" } });
    state.AppointmentCount = 1;
    EXPECT_EQ(DayAppointmentsText(state, march12), "09:00 Kept");
}

TEST(DayAgenda, ADayOfMoreThan101AppointmentsIsListedWhole)
{
    JournalState state;
    // 1000 appointments are appended from minute 1000 down to minute 1, so the sort must reverse
    // them all; minute 1000 is 16:40.
    for (int minute = 1000; minute > 0; --minute) {
        const std::string time = std::to_string(minute / 60) + ":" + (minute % 60 < 10 ? "0" : "")
            + std::to_string(minute % 60);
        AppendAppointment(state, "Slot " + std::to_string(minute), "", time, "12/03/2004", {});
    }
    const std::string text = DayAppointmentsText(state, march12);
    EXPECT_EQ(text.substr(0, 14), "00:01 Slot 1\r\n");
    EXPECT_EQ(text.substr(text.size() - 15), "16:40 Slot 1000");
    std::size_t lines = 1;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(lines, 1000u);
}

TEST(AppointmentLine, DescriptionPlaceAndTime)
{
    const JournalState state = TableOf({
        { "Dentist", "High Street", "09:30", "12/03/2004" },
        { "Team meeting", "", "14:00", "12/03/2004" },
        { "Early", "", "9:05 AM", "12/03/2004" },
    });
    EXPECT_EQ(AppointmentLine(state, 0), "Dentist @ High Street (09:30)");
    EXPECT_EQ(AppointmentLine(state, 1), "Team meeting (14:00)");
    EXPECT_EQ(AppointmentLine(state, 2), "Early (09:05)");
}

} // namespace
} // namespace pebble

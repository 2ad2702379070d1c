/*
 * Exports a journal of appointments to iCalendar text and checks three things: the exact output,
 * that event UIDs stay the same across exports, and which appointments are left out. UIDs are
 * generated, so Uids pulls them out of the text and the expected calendar splices them back in.
 * Everything else is compared byte for byte.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/ical/IcalExport.h"
#include "core/store/AppointmentTable.h"

namespace pebble {
namespace {

// Export time. Every event carries it as its DTSTAMP in UTC form, 20261215T155207Z.
const Date stamp = *Date::FromParts(2026, 12, 15, 15, 52, 7);

// Appends one appointment through AppendAppointment, so the table indexes follow the order of the
// calls. Flags not given stay default-constructed.
void Add(JournalState& state, const std::string& description, const std::string& place, const std::string& time,
    const std::string& date, const ReminderFlags& flags = {})
{
    AppendAppointment(state, description, place, time, date, flags);
}

std::vector<std::string> Uids(const std::string& calendar)
{
    std::vector<std::string> uids;
    // Captures the value between "\r\nUID:" and the next carriage return, one match per event, in
    // the order the events are written.
    const std::regex uid("\r\nUID:([^\r]*)\r\n");
    for (std::sregex_iterator it(calendar.begin(), calendar.end(), uid); it != std::sregex_iterator(); ++it)
        uids.push_back((*it)[1]);
    return uids;
}

TEST(ExportAppointments, WritesEachAppointmentAsAnEventWithItsAlarms)
{
    JournalState state;
    // Flags one and four give the -PT5M and -PT1H alarms. The comma and semicolon come out escaped
    // both in SUMMARY and in each alarm's DESCRIPTION.
    Add(state, "Dentist, then tea; maybe", "High Street", "09:30", "12/03/2004", { True, False, False, True, False });
    // An empty place writes no LOCATION line, and the fifth flag alone gives one alarm at the
    // start, PT0S.
    Add(state, "Team meeting", "", "14:00", "13/03/2004", { False, False, False, False, True });
    const IcalExport exported = ExportAppointments(state, stamp);
    const std::vector<std::string> uids = Uids(exported.calendar);
    ASSERT_EQ(uids.size(), 2u);
    // Times are written floating, with neither Z nor TZID, and DTEND equals DTSTART, so each event
    // has no length.
    EXPECT_EQ(exported.calendar,
        "BEGIN:VCALENDAR\r\n"
        "VERSION:2.0\r\n"
        "PRODID:-//pebbleJOURNAL//pebbleJOURNAL " PEBBLE_VERSION "//EN\r\n"
        "CALSCALE:GREGORIAN\r\n"
        "BEGIN:VEVENT\r\n"
        "UID:" + uids[0] + "\r\n"
        "DTSTAMP:20261215T155207Z\r\n"
        "DTSTART:20040312T093000\r\n"
        "DTEND:20040312T093000\r\n"
        "SUMMARY:Dentist\\, then tea\\; maybe\r\n"
        "LOCATION:High Street\r\n"
        "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Dentist\\, then tea\\; maybe\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\n"
        "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Dentist\\, then tea\\; maybe\r\nTRIGGER:-PT1H\r\nEND:VALARM\r\n"
        "END:VEVENT\r\n"
        "BEGIN:VEVENT\r\n"
        "UID:" + uids[1] + "\r\n"
        "DTSTAMP:20261215T155207Z\r\n"
        "DTSTART:20040313T140000\r\n"
        "DTEND:20040313T140000\r\n"
        "SUMMARY:Team meeting\r\n"
        "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:Team meeting\r\nTRIGGER:PT0S\r\nEND:VALARM\r\n"
        "END:VEVENT\r\n"
        "END:VCALENDAR\r\n");
    // Nothing here is left out, so the list of refusals stays empty.
    EXPECT_TRUE(exported.leftOut.empty());
}

TEST(ExportAppointments, GivesAnAppointmentTheSameUidAtEveryExportAndTwinsTwo)
{
    JournalState first;
    Add(first, "Gym", "", "07:00", "01/02/2024");
    Add(first, "Dentist", "High Street", "09:30", "12/03/2004");
    // Two identical appointments must still get two different UIDs.
    Add(first, "Dentist", "High Street", "09:30", "12/03/2004");
    // Later: another appointment added before them, the gym gone.
    JournalState later;
    // Piano is now first and the gym is gone, so the twin dentists keep their content and change
    // only their neighbours and positions.
    Add(later, "Piano", "", "17:00", "03/02/2024");
    Add(later, "Dentist", "High Street", "09:30", "12/03/2004");
    Add(later, "Dentist", "High Street", "09:30", "12/03/2004");
    const std::vector<std::string> before = Uids(ExportAppointments(first, stamp).calendar);
    // The stamp is three days later too, yet the twins keep their UIDs: a UID follows the
    // appointment and its rank among twins, not its position or the export time.
    const std::vector<std::string> after = Uids(ExportAppointments(later, stamp.AddDays(3)).calendar);
    ASSERT_EQ(before.size(), 3u);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_NE(before[1], before[2]);
    EXPECT_EQ(after[1], before[1]);
    EXPECT_EQ(after[2], before[2]);
    EXPECT_NE(after[0], before[0]);

    // Any difference at all makes another appointment, with another UID.
    JournalState changed;
    // A reminder flag, the case of one letter in the place, and five minutes of time each count as
    // a difference.
    Add(changed, "Dentist", "High Street", "09:30", "12/03/2004", { True, False, False, False, False });
    Add(changed, "Dentist", "High street", "09:30", "12/03/2004");
    Add(changed, "Dentist", "High Street", "09:35", "12/03/2004");
    for (const std::string& uid : Uids(ExportAppointments(changed, stamp).calendar))
        EXPECT_TRUE(uid != before[1] && uid != before[2]) << uid;
}

TEST(ExportAppointments, LeavesOutWhatItCannotCarryAndWhatIsMarkedDeleted)
{
    JournalState state;
    // U+0007 in a description cannot be carried, and the message shows the character as <U+0007>.
    // U+007F in the place of the next appointment is treated the same way.
    Add(state, "Tea\a", "", "16:00", "12/03/2004");
    Add(state, "Lunch", "Caf\x7F", "12:30", "12/03/2004");
    Add(state, "Gone", "", "10:00", "12/03/2004");
    // Index 2 is "Gone", because Add appends. A deleted appointment is left out silently, with no
    // message.
    state.AppointmentTable[2].Deleted = True;
    Add(state, "Kept", "", "11:00", "12/03/2004");
    const IcalExport exported = ExportAppointments(state, stamp);
    EXPECT_EQ(exported.leftOut,
        (std::vector<std::string> { "\"Tea<U+0007>\" at 16:00 12/03/2004 is left out: its description holds U+0007, "
                                    "which iCalendar cannot carry",
            "\"Lunch\" at 12:30 12/03/2004 is left out: its place holds U+007F, which iCalendar cannot carry" }));
    // Only "Kept" remains, so exactly one UID is written.
    EXPECT_EQ(Uids(exported.calendar).size(), 1u);
    EXPECT_NE(exported.calendar.find("SUMMARY:Kept\r\n"), std::string::npos);
}

} // namespace
} // namespace pebble

/*
 * Tests how appointments are packed into a sync item's content, written as iCalendar event bodies
 * and read back. ItemContent must not depend on order. ReadEventBody turns a server body into
 * appointments, with messages for what it altered. EventBody writes a body either fresh or over
 * the server's own event, keeping what it does not change. Most tests write with EventBody, read
 * the result with ReadEventBody and compare ItemContent, so both directions are checked together,
 * with the machine zone set to Europe/Berlin.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ical/MachineZone.h"
#include "core/sync/EventItem.h"

namespace pebble {
namespace {

const Date now = *Date::FromParts(2024, 5, 20, 10, 0);

// Builds an appointment from the text fields the table uses. The five reminder flags default to
// all off.
Appointment Make(const char* description, const char* place, const char* time, const char* date,
    ReminderFlags reminders = { False, False, False, False, False })
{
    Appointment record;
    record.Initialize(description, place, time, date, reminders[0], reminders[1], reminders[2], reminders[3],
        reminders[4]);
    return record;
}

// Drops every carriage return, so CRLF and LF bodies can be compared and read alike.
std::string LfOnly(std::string text)
{
    std::erase(text, '\r');
    return text;
}

class EventItem : public ::testing::Test {
protected:
    // Sets the machine's zone for each test, so UTC and zoned times convert to Berlin local time.
    testing::MachineZone zone { "Europe/Berlin" };
};

TEST_F(EventItem, ContentIsTheSameWhateverTheOrderAndGivesTheAppointmentsBack)
{
    const Appointment tea = Make("Tea", "Home", "16:00", "21/05/2024", { True, False, False, False, True });
    const Appointment walk = Make("Walk", "", "08:30", "22/05/2024");
    // Order does not matter, but duplicates count: one Tea differs from two.
    EXPECT_EQ(ItemContent({ tea, walk }), ItemContent({ walk, tea }));
    EXPECT_NE(ItemContent({ tea }), ItemContent({ tea, tea }));
    const std::vector<Appointment> back = ItemAppointments(ItemContent({ walk, tea }));
    ASSERT_EQ(back.size(), 2U);
    EXPECT_TRUE((back[0] == tea && back[1] == walk) || (back[0] == walk && back[1] == tea));
}

TEST_F(EventItem, ReadsAServerEventWithBareLineEndsAsTheImportDoes)
{
    // The body has bare LF line ends and a folded SUMMARY. Unfolding drops the continuation's
    // leading space, giving "Tea @ the lake", and 14:00Z is 16:00 in Berlin summer time.
    const std::string body = "BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VEVENT\nUID:abc-1\n"
                             "DTSTART:20240521T140000Z\nSUMMARY:Tea @ the\n  lake\nBEGIN:VALARM\nACTION:DISPLAY\n"
                             "TRIGGER:-PT15M\nEND:VALARM\nEND:VEVENT\nEND:VCALENDAR\n";
    const std::optional<ReceivedEvent> read = ReadEventBody(body, now);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->uid, "abc-1");
    EXPECT_FALSE(read->series);
    // The @ comes back as (at), with a message saying so. The 15-minute alarm sets the second
    // reminder flag.
    EXPECT_EQ(ItemContent(read->appointments),
        ItemContent({ Make("Tea (at) the lake", "", "16:00", "21/05/2024", { False, True, False, False, False }) }));
    ASSERT_EQ(read->messages.size(), 1U);
    EXPECT_NE(read->messages[0].find("(at)"), std::string::npos);

    // A calendar with no event, and text that is no calendar, both read as nothing.
    EXPECT_FALSE(ReadEventBody("BEGIN:VCALENDAR\nBEGIN:VTODO\nUID:t\nEND:VTODO\nEND:VCALENDAR\n", now));
    EXPECT_FALSE(ReadEventBody("not a calendar", now));
}

TEST_F(EventItem, AnEndlessRuleOnTheServerIsTheOccurrencesOfThreeYears)
{
    const std::string body = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:y\r\nDTSTART:20200101T090000\r\n"
                             "RRULE:FREQ=MONTHLY\r\nSUMMARY:Rent\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    const std::optional<ReceivedEvent> read = ReadEventBody(body, now);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->series);
    // The monthly rule from January 2020 is cut to 36 occurrences, the first on 1 June 2023.
    ASSERT_EQ(read->appointments.size(), 36U);
    EXPECT_EQ(read->appointments.front().StartDateAndTime, *Date::FromParts(2023, 6, 1, 9, 0));
}

// What a series of this program is sent as reads back as its members.
TEST_F(EventItem, ASeriesWithADeletedAndAChangedOccurrenceReadsBackAsItsMembers)
{
    SeriesRecord series;
    series.id = "s1@pebblejournal";
    series.frequency = Frequency::OnceAWeek;
    series.until = *Date::FromParts(2024, 6, 18);
    // Weekly from 21 May to 18 June, with 28 May deleted. The third member, 11 June, is flagged
    // alone because its appointment moved to 12 June at 19:30 in the Hall.
    const std::vector<Date> days { *Date::FromParts(2024, 5, 21), *Date::FromParts(2024, 6, 4),
        *Date::FromParts(2024, 6, 11), *Date::FromParts(2024, 6, 18) };
    series.deletedOccurrences = { *Date::FromParts(2024, 5, 28) };
    EventToSend event { series.id, {}, std::nullopt };
    for (std::size_t i = 0; i < days.size(); ++i) {
        const bool alone = i == 2;
        series.members.push_back({ "m" + std::to_string(i), days[i], alone });
        // Gives dd/0m/2024. The fixed "/0" serves the May and June dates used here.
        const std::string date = (days[i].Day() < 10 ? "0" : "") + std::to_string(days[i].Day()) + "/0"
            + std::to_string(days[i].Month()) + "/2024";
        event.appointments.push_back(alone ? Make("Choir, moved", "Hall", "19:30", "12/06/2024")
                                           : Make("Choir", "Church", "18:00", date.c_str(),
                                                 { False, False, False, True, False }));
    }
    event.series = series;

    // Written with no server event to start from, then read with its CRs removed. The round trip
    // must add no messages.
    const std::string body = EventBody(event, nullptr, now);
    const std::optional<ReceivedEvent> read = ReadEventBody(LfOnly(body), now);
    ASSERT_TRUE(read) << body;
    EXPECT_EQ(read->uid, series.id);
    EXPECT_TRUE(read->series);
    EXPECT_EQ(ItemContent(read->appointments), ItemContent(event.appointments)) << body;
    EXPECT_TRUE(read->messages.empty());
}

TEST_F(EventItem, AMonthlySeriesFromThe31stKeepsItsDaysAtShortMonths)
{
    // The members fall on 31 Jan, 29 Feb, 29 Mar and 29 Apr, and the read-back must give exactly
    // these four days.
    SeriesRecord series { "m@pebblejournal", Frequency::OnceAMonth, *Date::FromParts(2024, 4, 29), {}, {} };
    series.members = { { "a", *Date::FromParts(2024, 1, 31), false }, { "b", *Date::FromParts(2024, 2, 29), false },
        { "c", *Date::FromParts(2024, 3, 29), false }, { "d", *Date::FromParts(2024, 4, 29), false } };
    const EventToSend event { series.id,
        { Make("Pay", "", "12:00", "31/01/2024"), Make("Pay", "", "12:00", "29/02/2024"),
            Make("Pay", "", "12:00", "29/03/2024"), Make("Pay", "", "12:00", "29/04/2024") },
        series };
    const std::string body = EventBody(event, nullptr, now);
    EXPECT_EQ(ItemContent(ReadEventBody(body, now)->appointments), ItemContent(event.appointments)) << body;
}

// What came as one event and is in no series here, changed apart, goes back as one event.
TEST_F(EventItem, AppointmentsInNoSeriesGoAsOneEventWithTheirStartsAndOverrides)
{
    // With no series record, the three appointments go as one event. The third differs from the
    // others in time, place, description and reminders.
    const EventToSend event { "phone-3",
        { Make("Course", "Room 2", "10:00", "03/06/2024", { True, False, False, False, False }),
            Make("Course", "Room 2", "10:00", "10/06/2024", { True, False, False, False, False }),
            Make("Course, moved", "Room 9", "14:00", "18/06/2024") },
        std::nullopt };
    const std::string body = EventBody(event, nullptr, now);
    EXPECT_EQ(ItemContent(ReadEventBody(body, now)->appointments), ItemContent(event.appointments)) << body;
}

// The phone's event holds things no appointment has a field for: a zone definition, DESCRIPTION,
// an ATTENDEE whose quoted name contains a colon, a private property and a one-day alarm. The
// tests check what survives a rewrite over it.
const std::string serverEvent = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Phone//EN\r\n"
                                "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nX-KEPT:zone\r\nEND:VTIMEZONE\r\n"
                                "BEGIN:VEVENT\r\nUID:phone-7\r\nDTSTAMP:20240101T000000Z\r\nSEQUENCE:2\r\n"
                                "DTSTART;TZID=Europe/Berlin:20240521T160000\r\n"
                                "DTEND;TZID=Europe/Berlin:20240521T170000\r\n"
                                "SUMMARY:Dentist\r\nLOCATION:Main St\r\nDESCRIPTION:Bring the card\r\n"
                                "ATTENDEE;CN=\"Dr: Who\":mailto:dr@example.org\r\nX-PHONE-COLOUR:red\r\n"
                                "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-P1D\r\nEND:VALARM\r\n"
                                "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\n"
                                "END:VEVENT\r\nEND:VCALENDAR\r\n";

// Matches a line up to its end, so "SUMMARY:Dentist" is not found in "SUMMARY:Dentist\, again".
bool Holds(const std::string& body, const std::string& line)
{
    return LfOnly(body).find(line + "\n") != std::string::npos;
}

TEST_F(EventItem, AChangeRewritesOnlyTheChangedPropertiesOfTheServersEvent)
{
    const Appointment before = Make("Dentist", "Main St", "16:00", "21/05/2024", { False, True, False, False, False });
    // The one-day alarm has no flag, so the appointment read from the server shows only the
    // 15-minute one.
    ASSERT_EQ(ItemContent(ReadEventBody(serverEvent, now)->appointments), ItemContent({ before }));
    // Every rewrite below keeps these lines and raises SEQUENCE from 2 to 3.
    const std::vector<std::string> alwaysKept { "PRODID:-//Phone//EN", "X-KEPT:zone", "DESCRIPTION:Bring the card",
        "ATTENDEE;CN=\"Dr: Who\":mailto:dr@example.org", "X-PHONE-COLOUR:red", "TRIGGER:-P1D", "SEQUENCE:3" };
    struct Change {
        const char* name;
        Appointment after;
        std::vector<std::string> kept;
        std::vector<std::string> gone;
    };
    // In the summary change, the comma is escaped as \,. In the start change, DTSTART is written
    // without the zone and DTEND keeps the one-hour length, 09:15 to 10:15. In the place and
    // reminders change, LOCATION and the 15-minute alarm go, and the two set flags come as -PT5M
    // and PT0S alarms.
    const std::vector<Change> changes {
        { "summary", Make("Dentist, again", "Main St", "16:00", "21/05/2024", { False, True, False, False, False }),
            { "DTSTART;TZID=Europe/Berlin:20240521T160000", "LOCATION:Main St", "TRIGGER:-PT15M",
                "SUMMARY:Dentist\\, again" },
            { "SUMMARY:Dentist" } },
        { "start", Make("Dentist", "Main St", "09:15", "23/05/2024", { False, True, False, False, False }),
            { "DTSTART:20240523T091500", "DTEND:20240523T101500", "SUMMARY:Dentist", "TRIGGER:-PT15M" },
            { "DTSTART;TZID=Europe/Berlin:20240521T160000" } },
        { "place and reminders", Make("Dentist", "", "16:00", "21/05/2024", { True, False, False, False, True }),
            { "DTSTART;TZID=Europe/Berlin:20240521T160000", "TRIGGER:-PT5M", "TRIGGER:PT0S" },
            { "LOCATION:Main St", "TRIGGER:-PT15M" } },
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // Each change is written over the server's body and must read back as exactly the changed
        // appointment, under the server's UID.
        const std::string body = EventBody({ "phone-7", { change.after }, std::nullopt }, &serverEvent, now);
        for (const std::string& line : alwaysKept)
            EXPECT_TRUE(Holds(body, line)) << line << "\n" << body;
        for (const std::string& line : change.kept)
            EXPECT_TRUE(Holds(body, line)) << line << "\n" << body;
        for (const std::string& line : change.gone)
            EXPECT_FALSE(Holds(body, line)) << line << "\n" << body;
        const std::optional<ReceivedEvent> read = ReadEventBody(body, now);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->uid, "phone-7");
        EXPECT_EQ(ItemContent(read->appointments), ItemContent({ change.after }));
    }
}

TEST_F(EventItem, ASeriesSentOverTheServersEventKeepsItsZonesAndUnknownProperties)
{
    // A daily series on 21 and 22 May, with no reminders set.
    SeriesRecord series { "phone-7", Frequency::OnceADay, *Date::FromParts(2024, 5, 22), {}, {} };
    series.members = { { "a", *Date::FromParts(2024, 5, 21), false }, { "b", *Date::FromParts(2024, 5, 22), false } };
    const EventToSend event { "phone-7",
        { Make("Dentist", "", "16:00", "21/05/2024"), Make("Dentist", "", "16:00", "22/05/2024") }, series };
    const std::string body = EventBody(event, &serverEvent, now);
    for (const char* line : { "X-KEPT:zone", "DESCRIPTION:Bring the card", "X-PHONE-COLOUR:red", "TRIGGER:-P1D" })
        EXPECT_TRUE(Holds(body, line)) << line << "\n" << body;
    // No member sets a reminder, so the 15-minute alarm goes. The one-day alarm, which no flag
    // stands for, stays.
    EXPECT_FALSE(Holds(body, "TRIGGER:-PT15M")) << body;
    EXPECT_EQ(ItemContent(ReadEventBody(body, now)->appointments), ItemContent(event.appointments)) << body;
}

} // namespace
} // namespace pebble

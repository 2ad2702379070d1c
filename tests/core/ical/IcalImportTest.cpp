/*
 * Imports events from small iCalendar texts and checks the appointments they become, written as
 * Appointments.txt lines. It also checks the messages that name each change and the count of
 * events left out. The Import cases run with the machine zone set to Berlin, so every expected
 * time is Berlin local time. ClockChanges runs in UTC and checks how times that a clock change
 * skips or repeats are resolved, both through the system zone database and through a VTIMEZONE in
 * the file. Helpers build events, alarms and zone observances, so each case spells out only the
 * properties it tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MachineZone.h"
#include "core/ical/IcalImport.h"
#include "core/store/AppointmentFileLine.h"

namespace pebble {
namespace {

// Endless rules are cut to a window around this day, from a year before to just under two years
// after. With 20/05/2024 that is 20/05/2023 to 19/05/2026, so a yearly birthday on 17 May gives
// 2024, 2025 and 2026 but not 2023.
const Date today = *Date::FromParts(2024, 5, 20, 10, 0);

// One import case: the events, the expected file lines, messages and left-out count. Cases with a
// nonzero count give it explicitly.
struct Case {
    const char* name;
    std::string events; // inside one VCALENDAR
    std::vector<std::string> lines; // the appointments as Appointments.txt would hold them
    // Each message names the event by its summary, its start as imported and the line of its
    // BEGIN:VEVENT. The start is missing when it could not be resolved, and characters a message
    // cannot show appear as <U+000A> and the like.
    std::vector<std::string> messages;
    // Counts only events refused outright. A cancelled event, a dropped alarm or a stored change
    // gives a message but is not counted.
    int leftOut = 0;
};

// Lets gtest print a case by its name in failure output.
std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

class Import : public ::testing::TestWithParam<Case> {
protected:
    // Summer time begins on 31 March 2024 and ends on 27 October.
    testing::MachineZone zone { "Europe/Berlin" };
};

// Turns each imported record into its file line. It fails the test if the writer refuses a record,
// and strips the two-character line end.
std::vector<std::string> Lines(const ImportedEvents& imported)
{
    std::vector<std::string> lines;
    for (const Appointment& record : imported.appointments) {
        std::string line;
        EXPECT_EQ(AppendAppointmentFileLine(line, record), std::nullopt);
        lines.push_back(line.substr(0, line.size() - 2));
    }
    return lines;
}

TEST_P(Import, GivesTheAppointmentsAndNamesEveryChange)
{
    const Case& c = GetParam();
    const ImportedEvents imported
        = ImportEvents(ParseIcal("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + c.events + "END:VCALENDAR\r\n"), today);
    // Stored texts are compared too. An "@" would split the fields, so it becomes "(at)". Line
    // breaks, including a CR LF pair, become ", ". Windows-1252 characters such as "é" or "€" are
    // stored as one byte each, while "→" leaves its event out.
    EXPECT_EQ(Lines(imported), c.lines);
    EXPECT_EQ(imported.messages, c.messages);
    EXPECT_EQ(imported.leftOut, c.leftOut);
}

// All five reminder flags off, the tail that most expected lines end in.
const std::string none = "@ False @ False @ False @ False @ False";

// Every event gets UID:1. Events sharing a UID still import as separate appointments unless one
// carries a RECURRENCE-ID; in the overrides case, overrides replace occurrences 13 May and 20 May
// of the weekly series and are listed after it.
std::string Event(const std::string& properties, const std::string& alarms = "")
{
    return "BEGIN:VEVENT\r\nUID:1\r\n" + properties + alarms + "END:VEVENT\r\n";
}

std::string Alarm(const std::string& trigger)
{
    return "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\n" + trigger + "\r\nEND:VALARM\r\n";
}

// Builds one STANDARD or DAYLIGHT observance that repeats yearly from its DTSTART, with the given
// offsets and BY parts.
std::string Observance(const char* kind, const char* start, const char* from, const char* to, const char* rule)
{
    return std::string("BEGIN:") + kind + "\r\nDTSTART:" + start + "\r\nTZOFFSETFROM:" + from + "\r\nTZOFFSETTO:" + to
        + "\r\nRRULE:FREQ=YEARLY;" + rule + "\r\nEND:" + kind + "\r\n";
}

// New York: daylight time from the second Sunday of March, standard time from the first Sunday of
// November, both at 02:00 local.
const std::string newYork = Observance("DAYLIGHT", "19700308T020000", "-0500", "-0400", "BYMONTH=3;BYDAY=2SU")
    + Observance("STANDARD", "19701101T020000", "-0400", "-0500", "BYMONTH=11;BYDAY=1SU");
// London: summer time from the last Sunday of March at 01:00, winter time from the last Sunday of
// October at 02:00.
const std::string london = Observance("DAYLIGHT", "19700329T010000", "+0000", "+0100", "BYMONTH=3;BYDAY=-1SU")
    + Observance("STANDARD", "19701025T020000", "+0100", "+0000", "BYMONTH=10;BYDAY=-1SU");

// 07:30Z in May becomes 09:30 in Berlin at +0200, and 08:30Z in January becomes 09:30 at +0100. A
// Kolkata midnight at +0530 becomes 19:30 the day before. Alarms set five flags: 5, 15, 30
// minutes, 1 hour before, and at the start. Other offsets, end-relative and absolute triggers are
// dropped with a message. A repeated -PT5M is silently absorbed. Seconds are cut, so 09:30:45
// gives 09:30. An all-day DTEND is exclusive, so 29 February to 2 March covers two days.
INSTANTIATE_TEST_SUITE_P(All, Import,
    ::testing::Values(
        Case { "FloatingWithAlarms",
            Event("DTSTART:20240501T093045\r\nSUMMARY:Dentist\\, then tea\r\nLOCATION:High Street\r\n",
                Alarm("TRIGGER:-PT5M") + Alarm("TRIGGER;RELATED=START:-P0DT1H0M0S") + Alarm("TRIGGER:PT0S")
                    + Alarm("TRIGGER:-PT10M") + Alarm("TRIGGER;RELATED=END:-PT5M")
                    + Alarm("TRIGGER;VALUE=DATE-TIME:20240501T070000Z") + Alarm("TRIGGER:-PT5M")),
            { "09:30 01/05/2024 Dentist, then tea @ High Street @ True @ False @ False @ True @ True" },
            { "\"Dentist, then tea\" at 09:30 01/05/2024 (line 3) keeps no alarm for the one at line 23 (TRIGGER -PT10M): "
              "reminders are 5, 15 or 30 minutes or 1 hour before the start, or at it",
                "\"Dentist, then tea\" at 09:30 01/05/2024 (line 3) keeps no alarm for the one at line 28 (TRIGGER "
                "-PT5M): reminders are 5, 15 or 30 minutes or 1 hour before the start, or at it",
                "\"Dentist, then tea\" at 09:30 01/05/2024 (line 3) keeps no alarm for the one at line 33 (TRIGGER "
                "20240501T070000Z): reminders are 5, 15 or 30 minutes or 1 hour before the start, or at it" } },
        Case { "UtcInSummerAndWinter",
            Event("DTSTART:20240501T073000Z\r\nSUMMARY:Summer\r\n") + Event("DTSTART:20240115T083000Z\r\nSUMMARY:Winter\r\n"),
            { "09:30 01/05/2024 Summer @  " + none, "09:30 15/01/2024 Winter @  " + none }, {} },
        Case { "SystemZoneNames",
            Event("DTSTART;TZID=America/New_York:20240501T033000\r\nSUMMARY:New York\r\n")
                + Event("DTSTART;TZID=\"Asia/Kolkata\":20240101T000000\r\nSUMMARY:Day before\r\n"),
            { "09:30 01/05/2024 New York @  " + none, "19:30 31/12/2023 Day before @  " + none }, {} },
        Case { "ZonesTheFileDefinesComeFirst",
            "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:STANDARD\r\nDTSTART:20000101T000000\r\n"
            "TZOFFSETFROM:+0530\r\nTZOFFSETTO:+0530\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
                + Event("DTSTART;TZID=Europe/Berlin:20240115T120000\r\nSUMMARY:After\r\n")
                + Event("DTSTART;TZID=Europe/Berlin:19990115T120000\r\nSUMMARY:Before its first onset\r\n"),
            { "07:30 15/01/2024 After @  " + none, "07:30 15/01/1999 Before its first onset @  " + none }, {} },
        Case { "ZonesTheFileDefinesReachAsFarAsTheirEvents",
            "BEGIN:VTIMEZONE\r\nTZID:London\r\n" + london + "END:VTIMEZONE\r\n"
                + Event("DTSTART;TZID=London:20240715T120000\r\nSUMMARY:Now\r\n")
                + Event("DTSTART;TZID=London:23000115T120000\r\nSUMMARY:Later\r\n")
                + Event("DTSTART;TZID=London:99991215T120000\r\nSUMMARY:Last\r\n")
                + Event("DTSTART;TZID=London:19710115T120000\r\nSUMMARY:First\r\n"),
            { "13:00 15/07/2024 Now @  " + none, "13:00 15/01/2300 Later @  " + none, "13:00 15/12/9999 Last @  " + none,
                "13:00 15/01/1971 First @  " + none },
            {} },
        Case { "WindowsZoneNames",
            Event("DTSTART;TZID=\"Tokyo Standard Time\":20240115T120000\r\nSUMMARY:Tokyo\r\n"),
            { "04:00 15/01/2024 Tokyo @  " + none }, {} },
        Case { "UnknownZone", Event("DTSTART;TZID=Mars/Olympus:20240501T033000\r\nSUMMARY:Far\r\n"), {},
            { "\"Far\" (line 3) is left out: its time zone \"Mars/Olympus\" is unknown" }, 1 },
        Case { "ZoneNameLeadingOutOfTheZoneFolder",
            Event("DTSTART;TZID=../zoneinfo/UTC:20240501T033000\r\nSUMMARY:Out\r\n"), {},
            { "\"Out\" (line 3) is left out: its time zone \"../zoneinfo/UTC\" is unknown" }, 1 },
        Case { "AllDayEventsCoverTheirDaysWithoutReminders",
            Event("DTSTART;VALUE=DATE:20240229\r\nDTEND;VALUE=DATE:20240302\r\nSUMMARY:Fair\r\n", Alarm("TRIGGER:-PT15M"))
                + Event("DTSTART;VALUE=DATE:20240310\r\nSUMMARY:Birthday\r\n")
                + Event("DTSTART;VALUE=DATE:20240311\r\nDURATION:P2D\r\nSUMMARY:Trip\r\n")
                + Event("DTSTART;VALUE=DATE:20240320\r\nDTEND:20240321T000000\r\nSUMMARY:Exchange\r\n"),
            { "00:00 29/02/2024 Fair @  " + none, "00:00 01/03/2024 Fair @  " + none,
                "00:00 10/03/2024 Birthday @  " + none, "00:00 11/03/2024 Trip @  " + none,
                "00:00 12/03/2024 Trip @  " + none, "00:00 20/03/2024 Exchange @  " + none },
            { "\"Fair\" at 00:00 29/02/2024 (line 3) is an all-day event, which keeps no reminder: its alarms are left out" } },
        Case { "AllDayEventsCoveringMoreDaysThanTheTableHoldsAreLeftOut",
            Event("DTSTART;VALUE=DATE:10130612\r\nDTEND;VALUE=DATE:20261227\r\nSUMMARY:Ages\r\n")
                + Event("DTSTART;VALUE=DATE:20240101\r\nDTEND;VALUE=DATE:20240201\r\nRRULE:FREQ=DAILY;COUNT=1100\r\n"
                        "SUMMARY:Overlaps\r\n"),
            {},
            { "\"Ages\" at 00:00 12/06/1013 (line 3) is left out: its days are more than Appointments.txt can hold",
                "\"Overlaps\" at 00:00 01/01/2024 (line 9) is left out: its days are more than Appointments.txt can hold" },
            2 },
        Case { "TextsTheFileCannotHoldAreStoredChanged",
            Event("DTSTART:20240501T090000\r\nSUMMARY:Line one\\nLine two\r\\nthree\r\nLOCATION:desk@home\r\n"),
            { "09:00 01/05/2024 Line one, Line two, three @ desk(at)home " + none },
            { "\"Line one<U+000A>Line two<U+000D><U+000A>three\" at 09:00 01/05/2024 (line 3) is stored changed: the line "
              "breaks of its summary are stored as \", \"",
                "\"Line one<U+000A>Line two<U+000D><U+000A>three\" at 09:00 01/05/2024 (line 3) is stored changed: the "
                "\"@\" of its location is stored as \"(at)\"" } },
        Case { "TextsWindows1252CannotHoldAreRefused",
            Event("DTSTART:20240501T090000\r\nSUMMARY:Tea → cake\r\n")
                + Event("DTSTART:20240501T100000\r\nSUMMARY:Café Löwe\r\nLOCATION:Zürich €\r\n"),
            { "10:00 01/05/2024 Caf\xE9 L\xF6we @ Z\xFCrich \x80 " + none },
            { "\"Tea → cake\" at 09:00 01/05/2024 (line 3) is left out: its summary holds \"→\", which "
              "Appointments.txt cannot hold" },
            1 },
        Case { "CancelledEventsAreLeftOutButNoFailure",
            Event("DTSTART:20240501T090000\r\nSUMMARY:Off\r\nSTATUS:cancelled\r\n"), {},
            { "\"Off\" at 09:00 01/05/2024 (line 3) is cancelled, so it is left out" } },
        Case { "EventsWithoutAReadableStartAreLeftOut",
            Event("SUMMARY:No start\r\n") + Event("DTSTART:2024-05-01\r\nSUMMARY:Dashes\r\n")
                + Event("DTSTART:20240501T090000\r\n") + "BEGIN:VTODO\r\nSUMMARY:Not an event\r\nEND:VTODO\r\n",
            { "09:00 01/05/2024  @  " + none },
            { "\"No start\" (line 3) is left out: it has no start",
                "\"Dashes\" (line 7) is left out: its start \"2024-05-01\" is not a date or a date-time" },
            2 },
        Case { "OverridesReplaceTheirOccurrences",
            Event("DTSTART:20240506T090000\r\nRRULE:FREQ=WEEKLY;COUNT=4\r\nSUMMARY:Yoga\r\n",
                Alarm("TRIGGER:-PT15M"))
                + "BEGIN:VEVENT\r\nUID:1\r\nRECURRENCE-ID:20240513T090000\r\nDTSTART:20240514T180000\r\n"
                  "SUMMARY:Yoga moved\r\nEND:VEVENT\r\n"
                + "BEGIN:VEVENT\r\nUID:1\r\nRECURRENCE-ID:20240520T090000\r\nDTSTART:20240520T090000\r\n"
                  "SUMMARY:Yoga\r\nSTATUS:CANCELLED\r\nEND:VEVENT\r\n",
            { "09:00 06/05/2024 Yoga @  @ False @ True @ False @ False @ False",
                "09:00 27/05/2024 Yoga @  @ False @ True @ False @ False @ False", "18:00 14/05/2024 Yoga moved @  " + none },
            { "\"Yoga\" at 09:00 20/05/2024 (line 20) is cancelled, so it is left out" } },
        Case { "AllDaySeriesWithDateTimesWhereDatesBelong",
            Event("DTSTART;VALUE=DATE:20240501\r\nDTEND;VALUE=DATE:20240502\r\n"
                  "RRULE:FREQ=DAILY;UNTIL=20240504T000000Z\r\nEXDATE;TZID=Europe/Berlin:20240502T000000\r\n"
                  "SUMMARY:Leave\r\n"),
            { "00:00 01/05/2024 Leave @  " + none, "00:00 03/05/2024 Leave @  " + none,
                "00:00 04/05/2024 Leave @  " + none },
            {} },
        Case { "EndlessRulesAreCutToAWindowAroundToday",
            Event("DTSTART;VALUE=DATE:20000517\r\nRRULE:FREQ=YEARLY\r\nSUMMARY:Birthday\r\n"),
            { "00:00 17/05/2024 Birthday @  " + none, "00:00 17/05/2025 Birthday @  " + none,
                "00:00 17/05/2026 Birthday @  " + none },
            { "\"Birthday\" at 00:00 17/05/2000 (line 3) repeats without end, so its days from 20/05/2023 to "
              "19/05/2026 are imported" } },
        Case { "BadValuesInsideAnEventLeaveItOut",
            Event("DTSTART:20240501T090000\r\nRRULE:FREQ=DAILY;UNTL=20240505\r\nSUMMARY:Typo\r\n")
                + Event("DTSTART:20240501T090000\r\nRRULE:FREQ=DAILY;COUNT=3\r\nEXDATE:\r\nSUMMARY:Empty\r\n")
                + Event("DTSTART:20240501T090000\r\nRDATE;TZID=Nowhere/Land:20240510T090000\r\nSUMMARY:Lost\r\n")
                + Event("DTSTART:20240501T090000\r\nSUMMARY:Fine\r\n"),
            { "09:00 01/05/2024 Fine @  " + none },
            { "\"Typo\" at 09:00 01/05/2024 (line 3) is left out: its rule \"FREQ=DAILY;UNTL=20240505\" cannot be "
              "read: it has an unknown part \"UNTL=20240505\"",
                "\"Empty\" at 09:00 01/05/2024 (line 9) is left out: its EXDATE \"\" (line 13) is not a list of dates "
                "or date-times",
                "\"Lost\" at 09:00 01/05/2024 (line 16) is left out: the time zone \"Nowhere/Land\" of its RDATE is "
                "unknown" },
            3 },
        Case { "UnknownZonesOfExceptionsLeaveTheirEventOut",
            Event("DTSTART:20240506T090000\r\nRRULE:FREQ=DAILY;COUNT=3\r\nEXDATE;TZID=Nowhere/Land:20240507T090000\r\n"
                  "SUMMARY:Skipped\r\n")
                + "BEGIN:VEVENT\r\nUID:2\r\nDTSTART:20240506T090000\r\nRRULE:FREQ=DAILY;COUNT=2\r\nSUMMARY:Walk\r\n"
                  "END:VEVENT\r\nBEGIN:VEVENT\r\nUID:2\r\nRECURRENCE-ID;TZID=Nowhere/Land:20240507T090000\r\n"
                  "DTSTART:20240507T180000\r\nSUMMARY:Walk moved\r\nEND:VEVENT\r\n",
            { "09:00 06/05/2024 Walk @  " + none, "09:00 07/05/2024 Walk @  " + none },
            { "\"Skipped\" at 09:00 06/05/2024 (line 3) is left out: the time zone \"Nowhere/Land\" of its EXDATE is "
              "unknown",
                "\"Walk moved\" at 18:00 07/05/2024 (line 16) is left out: the time zone \"Nowhere/Land\" of its "
                "RECURRENCE-ID is unknown" },
            2 },
        Case { "AllDayRulesIgnoreTheirTimesOfDay",
            Event("DTSTART;VALUE=DATE:20261018\r\nRRULE:FREQ=DAILY;BYMINUTE=1,2,3,4;INTERVAL=2;COUNT=3\r\n"
                  "SUMMARY:Walk\r\n"),
            { "00:00 18/10/2026 Walk @  " + none, "00:00 20/10/2026 Walk @  " + none, "00:00 22/10/2026 Walk @  " + none },
            {} },
        Case { "StartsPastTheYear9999AreLeftOut",
            Event("DTSTART:99991231T233000Z\r\nSUMMARY:Far\r\n")
                + Event("DTSTART;VALUE=DATE:99991230\r\nDURATION:P3D\r\nSUMMARY:Eve\r\n"),
            {},
            { "\"Far\" at 00:30 01/01/10000 (line 3) is left out: it reaches past the year 9999, the last that "
              "Appointments.txt holds",
                "\"Eve\" at 00:00 30/12/9999 (line 8) is left out: it reaches past the year 9999, the last that "
                "Appointments.txt holds" },
            2 }),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// RFC 5545's own examples of times a change of the clocks skips or shows
// twice, on a machine in UTC: a skipped time takes the offset before the
// change, a repeated one is its first occurrence. Each is converted after an
// event in winter and one in summer, by the system's zone and by the file's.
struct ClockChange {
    // Test name, also printed when a case fails.
    const char* name;
    std::string zone;
    // A local date-time in zone that the clock change either skips or shows twice.
    std::string start;
    std::string utc; // "hh:mm dd/mm/yyyy"
    std::string definition; // the VTIMEZONE a file would give
};

// Lets gtest print a clock change by its name in failure output.
std::ostream& operator<<(std::ostream& out, const ClockChange& c) { return out << c.name; }

class ClockChanges : public ::testing::TestWithParam<ClockChange> {
protected:
    // With the machine in UTC, each expected value is the UTC instant itself, so it shows which
    // offset was chosen.
    testing::MachineZone zone { "UTC" };
};

TEST_P(ClockChanges, FollowTheRfc)
{
    const ClockChange& c = GetParam();
    // Each start is resolved once through the zone database and once through the file's own
    // VTIMEZONE, and both must give the same instant.
    for (const bool fileZone : { false, true }) {
        // Suffixes for an event at noon on 15 January or 15 July of the same year, converted
        // before the tricky start so that the result cannot depend on a winter or summer offset
        // met just before.
        for (const char* before : { "0115T120000", "0715T120000" }) {
            SCOPED_TRACE(std::string(fileZone ? "the file's zone" : "the system's zone") + ", after " + before);
            // With a VTIMEZONE, the file's definition of that name is used; without one, the TZID
            // names a system zone.
            const std::string vtimezone
                = fileZone ? "BEGIN:VTIMEZONE\r\nTZID:" + c.zone + "\r\n" + c.definition + "END:VTIMEZONE\r\n" : "";
            const std::string dtstart = "DTSTART;TZID=" + c.zone + ":";
            // The first four characters of c.start are its year, so "2007" plus "0115T120000"
            // gives the earlier event.
            const ImportedEvents imported = ImportEvents(ParseIcal("BEGIN:VCALENDAR\r\n" + vtimezone
                                                             + Event(dtstart + c.start.substr(0, 4) + before + "\r\n")
                                                             + Event(dtstart + c.start + "\r\n") + "END:VCALENDAR\r\n"),
                today);
            ASSERT_EQ(imported.appointments.size(), 2u);
            // Only the second event's time and date, the first 16 characters of its line, are
            // checked.
            EXPECT_EQ(Lines(imported)[1].substr(0, 16), c.utc);
        }
    }
}

// A skipped time keeps the offset before the change: New York's 02:30 on 11 March 2007 at -0500
// gives 07:30, and London's 01:30 on 29 March 2026 stays 01:30. A repeated time takes its first
// occurrence: 01:30 on 4 November 2007 at -0400 gives 05:30, and London's 01:30 on 25 October 2026
// at +0100 gives 00:30.
INSTANTIATE_TEST_SUITE_P(All, ClockChanges,
    ::testing::Values(ClockChange { "NewYorkSkipped", "America/New_York", "20070311T023000", "07:30 11/03/2007", newYork },
        ClockChange { "NewYorkRepeated", "America/New_York", "20071104T013000", "05:30 04/11/2007", newYork },
        ClockChange { "LondonSkipped", "Europe/London", "20260329T013000", "01:30 29/03/2026", london },
        ClockChange { "LondonRepeated", "Europe/London", "20261025T013000", "00:30 25/10/2026", london }),
    [](const ::testing::TestParamInfo<ClockChange>& info) { return std::string(info.param.name); });

} // namespace
} // namespace pebble

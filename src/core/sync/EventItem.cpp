/*
 * Converts between the sync's item content, which is the sorted appointment file lines of one
 * item, and the iCalendar bodies the server holds. ReadEventBody parses a server body into
 * appointments, its first UID and whether it recurs, and EventBody builds the body to send. When
 * the server holds one plain event and one appointment goes back, MergedBody rewrites only what
 * changed in that event. Otherwise WholeBody writes a new calendar, either as a series rule or as
 * RDATEs and overrides. RawCalendar keeps the server's lines unfolded but otherwise as written, so
 * calendar properties, other components, unknown event properties and non-reminder alarms pass
 * back unchanged.
 */
#include "core/sync/EventItem.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/common/DateText.h"
#include "core/editing/Recurrence.h"
#include "core/ical/ContentLines.h"
#include "core/ical/IcalExport.h"
#include "core/ical/IcalImport.h"
#include "core/ical/IcalParser.h"
#include "core/ical/IcalValues.h"
#include "core/state/JournalState.h"
#include "core/store/AppointmentFileLine.h"

namespace pebble {

namespace {

// A component as its content lines, unfolded and otherwise as written, so
// that what this program does not read is written back byte for byte.
struct RawComponent {
    std::string name;
    std::vector<std::string> properties; // "NAME;PARAM=...:value"
    // Nested components in the order they closed; their place among the properties is not kept,
    // since AppendRaw writes properties first.
    std::vector<RawComponent> components;
};

std::string Upper(std::string_view text)
{
    std::string upper(text);
    // Only ASCII letters are raised; other bytes, including those of multi-byte UTF-8, pass
    // unchanged.
    std::transform(upper.begin(), upper.end(), upper.begin(),
        [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
    return upper;
}

// Where the value begins: the first colon outside a quoted parameter value.
std::size_t ValueColon(std::string_view line)
{
    // A double quote toggles quoting, so a colon inside a quoted parameter value is skipped: in
    // X;P="a:b":v the value starts after the colon that follows the closing quote.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            return i;
    }
    return std::string_view::npos;
}

std::string PropertyName(std::string_view line)
{
    // The name ends at the first semicolon or at the value colon, whichever comes first; with
    // neither, the whole line is the name.
    const std::size_t end = std::min(line.find(';'), ValueColon(line));
    return Upper(line.substr(0, end));
}

std::string_view PropertyValue(std::string_view line)
{
    const std::size_t colon = ValueColon(line);
    // A line without a value colon has an empty value.
    return colon == std::string_view::npos ? std::string_view {} : line.substr(colon + 1);
}

bool HasParameter(std::string_view line, std::string_view parameter)
{
    // Searches only the name and parameters, raised to upper case, for ";" plus the parameter as a
    // substring, so the parameter must be given in upper case.
    return Upper(line.substr(0, ValueColon(line))).find(";" + std::string(parameter)) != std::string::npos;
}

std::vector<std::string> UnfoldedLines(const std::string& body)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    // Lines may end in CRLF or LF alone; empty lines are skipped.
    while (at < body.size()) {
        std::size_t end = body.find('\n', at);
        if (end == std::string::npos)
            end = body.size();
        std::string_view line(body.data() + at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // A line starting with a space or tab continues the last one, minus that first character;
        // one that comes before any other line is kept as a line of its own.
        if (!line.empty() && (line.front() == ' ' || line.front() == '\t') && !lines.empty())
            lines.back().append(line.substr(1));
        else if (!line.empty())
            lines.emplace_back(line);
        at = end + 1;
    }
    return lines;
}

// The body's first VCALENDAR; nothing when it has none whole.
std::optional<RawComponent> RawCalendar(const std::string& body)
{
    // A stack of open components: BEGIN pushes, END pops into the parent without checking the
    // name, and other lines go to the innermost open component, or are ignored outside all of
    // them.
    std::vector<RawComponent> open;
    for (std::string& line : UnfoldedLines(body)) {
        const std::string name = PropertyName(line);
        if (name == "BEGIN") {
            open.push_back({ Upper(PropertyValue(line)), {}, {} });
        } else if (name == "END") {
            // An END with nothing open makes the body unreadable.
            if (open.empty())
                return std::nullopt;
            RawComponent done = std::move(open.back());
            open.pop_back();
            // The first outermost component to close decides: if it is not a VCALENDAR the result
            // is nothing, even if a VCALENDAR follows. A body that ends with components still open
            // also gives nothing.
            if (open.empty())
                return done.name == "VCALENDAR" ? std::optional<RawComponent>(std::move(done)) : std::nullopt;
            open.back().components.push_back(std::move(done));
        } else if (!open.empty()) {
            open.back().properties.push_back(std::move(line));
        }
    }
    return std::nullopt;
}

void AppendLine(std::string& out, std::string_view line)
{
    const std::size_t colon = ValueColon(line);
    // A line without a value colon is not written.
    if (colon == std::string_view::npos)
        return;
    AppendContentLine(out, line.substr(0, colon), line.substr(colon + 1));
}

void AppendRaw(std::string& out, const RawComponent& component)
{
    // Properties are written before nested components, each through AppendLine.
    AppendContentLine(out, "BEGIN", component.name);
    for (const std::string& line : component.properties)
        AppendLine(out, line);
    for (const RawComponent& inner : component.components)
        AppendRaw(out, inner);
    AppendContentLine(out, "END", component.name);
}

// An alarm one of the five reminder flags stands for: a trigger before or
// at the start, at one of their five offsets.
std::optional<int> ReminderOfAlarm(const RawComponent& alarm)
{
    // The index of a matching offset is the flag: -300 seconds gives flag 0, and 0 seconds gives
    // flag 4.
    static constexpr std::array<std::int64_t, 5> offsets { -300, -900, -1800, -3600, 0 };
    for (const std::string& line : alarm.properties) {
        // Only the first TRIGGER counts. An absolute trigger, one related to the end, or a
        // duration not in the table is no flag, so such an alarm is carried over as written.
        if (PropertyName(line) != "TRIGGER")
            continue;
        if (HasParameter(line, "VALUE=DATE-TIME") || HasParameter(line, "RELATED=END"))
            return std::nullopt;
        const std::optional<std::int64_t> seconds = ReadIcalDuration(PropertyValue(line));
        for (std::size_t flag = 0; seconds && flag < offsets.size(); ++flag)
            if (*seconds == offsets[flag])
                return static_cast<int>(flag);
        return std::nullopt;
    }
    return std::nullopt;
}

bool SameReminders(const Appointment& a, const Appointment& b)
{
    // Flags compare only as set or not set.
    for (int flag = 0; flag < 5; ++flag)
        if ((a.Remind(flag) != False) != (b.Remind(flag) != False))
            return false;
    return true;
}

void AppendAlarms(std::string& out, const Appointment& record)
{
    AppendReminderAlarms(out, record, EscapedText(record.Description));
}

// What a VEVENT of ours says; the rest of the master is carried over.
const std::array<std::string_view, 11> ownProperties { "UID", "DTSTAMP", "DTSTART", "DTEND", "DURATION", "SUMMARY",
    "LOCATION", "RRULE", "RDATE", "EXDATE", "RECURRENCE-ID" };

bool OwnProperty(const std::string& name)
{
    // These are written from the record or from the extra lines, so the server's copies are
    // skipped; the server's LOCATION goes even when the record has no place, which clears it.
    return std::find(ownProperties.begin(), ownProperties.end(), name) != ownProperties.end();
}

// One VEVENT to write: its UID and DTSTAMP values as given, the record it shows (must not be
// null), and lines added to or carried into it.
struct EventLines {
    std::string uid;
    std::string stamp;
    const Appointment* record = nullptr;
    std::vector<std::string> extra; // RRULE, EXDATE or RECURRENCE-ID lines
    const RawComponent* carried = nullptr; // the server's event, whose other properties and alarms stay
};

void AppendEvent(std::string& out, const EventLines& event)
{
    const Appointment& record = *event.record;
    const std::string start = DateTimeStamp(record.StartDateAndTime);
    AppendContentLine(out, "BEGIN", "VEVENT");
    AppendContentLine(out, "UID", event.uid);
    AppendContentLine(out, "DTSTAMP", event.stamp);
    AppendContentLine(out, "DTSTART", start);
    // DTEND equals DTSTART: the appointment has only a start, so the event is written with no
    // length.
    AppendContentLine(out, "DTEND", start);
    AppendContentLine(out, "SUMMARY", EscapedText(record.Description));
    if (!record.Place.empty())
        AppendContentLine(out, "LOCATION", EscapedText(record.Place));
    for (const std::string& line : event.extra)
        AppendLine(out, line);
    // Of the server's alarms, those ReminderOfAlarm reads as a flag are dropped, because
    // AppendAlarms writes the record's flags anew; other nested components stay.
    if (event.carried) {
        for (const std::string& line : event.carried->properties)
            if (!OwnProperty(PropertyName(line)))
                AppendLine(out, line);
        for (const RawComponent& inner : event.carried->components)
            if (inner.name != "VALARM" || !ReminderOfAlarm(inner))
                AppendRaw(out, inner);
    }
    AppendAlarms(out, record);
    AppendContentLine(out, "END", "VEVENT");
}

void AppendCalendarStart(std::string& out, const RawComponent* server)
{
    AppendContentLine(out, "BEGIN", "VCALENDAR");
    // With a server calendar, its properties and every non-VEVENT component are copied, and the
    // events are written afresh after them.
    if (server) {
        for (const std::string& line : server->properties)
            AppendLine(out, line);
        for (const RawComponent& inner : server->components)
            if (inner.name != "VEVENT")
                AppendRaw(out, inner);
        return;
    }
    // Without one, the calendar gets a minimal header of the program's own.
    AppendContentLine(out, "VERSION", "2.0");
    AppendContentLine(out, "PRODID", "-//pebbleJOURNAL//pebbleJOURNAL " PEBBLE_VERSION "//EN");
    AppendContentLine(out, "CALSCALE", "GREGORIAN");
}

const RawComponent* Master(const RawComponent* calendar)
{
    if (!calendar)
        return nullptr;
    // The master is the first VEVENT without RECURRENCE-ID; with only overrides, or no server
    // calendar, there is none and nothing is carried.
    for (const RawComponent& inner : calendar->components) {
        if (inner.name != "VEVENT")
            continue;
        const bool isOverride = std::any_of(inner.properties.begin(), inner.properties.end(),
            [](const std::string& line) { return PropertyName(line) == "RECURRENCE-ID"; });
        if (!isOverride)
            return &inner;
    }
    return nullptr;
}

std::string WholeBody(const EventToSend& event, const RawComponent* server, const std::string& stamp)
{
    std::string out;
    AppendCalendarStart(out, server);
    const RawComponent* master = Master(server);
    if (!event.series) {
        // Appointments that came as one event and are in no series here: the
        // first, the starts of the others as RDATEs, and an override for each
        // whose texts or reminders are not the first's.
        std::vector<const Appointment*> byStart;
        // A stable sort by start makes the earliest the head and keeps equal starts in their item
        // order.
        for (const Appointment& record : event.appointments)
            byStart.push_back(&record);
        std::stable_sort(byStart.begin(), byStart.end(),
            [](const Appointment* a, const Appointment* b) { return a->StartDateAndTime < b->StartDateAndTime; });
        // With no appointments, the calendar closes with no event at all.
        if (byStart.empty()) {
            AppendContentLine(out, "END", "VCALENDAR");
            return out;
        }
        const Appointment& head = *byStart.front();
        std::vector<std::string> dates;
        // Example: starts at 9:00 on three days give a head on the first day and two RDATEs; if
        // the second day's appointment has another description, it also gets an override at its
        // start.
        for (std::size_t i = 1; i < byStart.size(); ++i)
            dates.push_back("RDATE:" + DateTimeStamp(byStart[i]->StartDateAndTime));
        AppendEvent(out, { event.uid, stamp, &head, std::move(dates), master });
        for (std::size_t i = 1; i < byStart.size(); ++i) {
            const Appointment& record = *byStart[i];
            // Overrides carry nothing of the server's event; only the head takes the master's
            // other lines.
            if (record.Description != head.Description || record.Place != head.Place || !SameReminders(record, head))
                AppendEvent(out,
                    { event.uid, stamp, &record, { "RECURRENCE-ID:" + DateTimeStamp(record.StartDateAndTime) }, nullptr });
        }
        AppendContentLine(out, "END", "VCALENDAR");
        return out;
    }
    const SeriesRecord& series = *event.series;
    // The rule's pattern comes from the first member not changed alone, or from the first member
    // when every one was.
    std::size_t pattern = 0;
    while (pattern < series.members.size() && series.members[pattern].changedAlone)
        ++pattern;
    if (pattern == series.members.size())
        pattern = 0;
    // event.appointments runs parallel to series.members, as EventOfItem builds it.
    const Appointment& rule = event.appointments[pattern];
    const int timeOfDay = rule.StartDateAndTime.SecondOfDay();
    // atRuleTime writes a day at the pattern's time of day, so RDATE, EXDATE and RECURRENCE-ID
    // values land on the instances the master produces.
    const auto atRuleTime = [timeOfDay](Date day) { return DateTimeStamp(day.Midnight().AddSeconds(timeOfDay)); };
    // The master starts on the earliest day among members and deleted occurrences, so the deleted
    // ones still fall within the rule.
    Date first = series.members.empty() ? rule.StartDateAndTime : series.members.front().occurrence;
    for (const SeriesMember& member : series.members)
        first = std::min(first, member.occurrence);
    for (const Date deleted : series.deletedOccurrences)
        first = std::min(first, deleted);
    // The master takes the pattern member's texts and reminders.
    Appointment masterRecord = rule;
    masterRecord.StartDateAndTime = first.Midnight().AddSeconds(timeOfDay);
    std::vector<std::string> ruleLines;
    const bool monthly = series.frequency == Frequency::OnceAMonth || series.frequency == Frequency::OnceAYear;
    if (monthly && first.Day() > 28) {
        // Here a month without that day gives its last and the series goes on
        // from there; a rule would pass over that month. The days are listed.
        for (Date day = NextMemberDate(first, series.frequency); day <= series.until;
             day = NextMemberDate(day, series.frequency))
            ruleLines.push_back("RDATE:" + atRuleTime(day));
    } else {
        // UNTIL takes the form of DTSTART, a local date and time.
        ruleLines.push_back("RRULE:" + RecurrenceRuleText(series) + "T" + atRuleTime(series.until).substr(9));
    }
    // Every deleted occurrence is excluded at the rule's time of day.
    for (const Date deleted : series.deletedOccurrences)
        ruleLines.push_back("EXDATE:" + atRuleTime(deleted));
    AppendEvent(out, { event.uid, stamp, &masterRecord, std::move(ruleLines), master });
    // Each member changed alone gets an override keyed by its occurrence day at the rule's time,
    // not by its own start, so a moved member still names the instance it replaces.
    for (std::size_t i = 0; i < series.members.size(); ++i) {
        if (series.members[i].changedAlone)
            AppendEvent(out,
                { event.uid, stamp, &event.appointments[i], { "RECURRENCE-ID:" + atRuleTime(series.members[i].occurrence) },
                    nullptr });
    }
    AppendContentLine(out, "END", "VCALENDAR");
    return out;
}

// The server's one plain event with only what differs from `now` rewritten.
std::string MergedBody(RawComponent calendar, const Appointment& before, const Appointment& now, const std::string& stamp)
{
    // Precondition: the calendar holds a VEVENT; EventBody checks for exactly one before calling.
    RawComponent& event = *std::find_if(calendar.components.begin(), calendar.components.end(),
        [](const RawComponent& inner) { return inner.name == "VEVENT"; });
    std::vector<std::string> kept;
    const bool moved = before.StartDateAndTime != now.StartDateAndTime;
    std::optional<IcalTime> oldStart;
    std::optional<IcalTime> oldEnd;
    std::string startParameters;
    std::string endParameters;
    // DTSTART and DTEND give their old times and parameter text before they may be dropped, so the
    // event's length can be measured even when both are replaced.
    for (std::string& line : event.properties) {
        const std::string name = PropertyName(line);
        // The parameter text is everything between the name and the value colon, such as a TZID
        // parameter.
        const auto parameters = [&line, &name] { return line.substr(name.size(), ValueColon(line) - name.size()); };
        if (name == "DTSTART") {
            oldStart = ReadIcalTime(PropertyValue(line));
            startParameters = parameters();
        }
        if (name == "DTEND") {
            oldEnd = ReadIcalTime(PropertyValue(line));
            endParameters = parameters();
        }
        // DTSTAMP always goes; SUMMARY, LOCATION, DTSTART and DTEND go only when what they hold
        // changed, and are written anew below.
        if (name == "DTSTAMP" || (name == "SUMMARY" && before.Description != now.Description)
            || (name == "LOCATION" && before.Place != now.Place) || (moved && (name == "DTSTART" || name == "DTEND")))
            continue;
        if (name == "SEQUENCE") {
            const std::string_view value = PropertyValue(line);
            // SEQUENCE rises by one only when it is all digits and fewer than 9 of them, so stoi
            // and the addition cannot overflow: SEQUENCE:4 becomes SEQUENCE:5. Other values are
            // kept as written.
            if (!value.empty() && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })
                && value.size() < 9)
                line = "SEQUENCE:" + std::to_string(std::stoi(std::string(value)) + 1);
        }
        kept.push_back(std::move(line));
    }
    kept.push_back("DTSTAMP:" + stamp);
    if (before.Description != now.Description)
        kept.push_back("SUMMARY:" + EscapedText(now.Description));
    // A new place is written only when it is not empty, so clearing the place removes LOCATION.
    if (before.Place != now.Place && !now.Place.empty())
        kept.push_back("LOCATION:" + EscapedText(now.Place));
    if (moved) {
        const std::string start = DateTimeStamp(now.StartDateAndTime);
        kept.push_back("DTSTART:" + start);
        // The event keeps its length where its end was written in the form of its start.
        std::int64_t length = 0;
        // The length is kept only when old start and end share their parameters, date-only form
        // and UTC form. Example: 9:00 to 10:30 gives 5400 seconds, so a move to 14:00 writes DTEND
        // at 15:30. A negative length becomes 0.
        if (oldStart && oldEnd && startParameters == endParameters && oldStart->dateOnly == oldEnd->dateOnly
            && oldStart->utc == oldEnd->utc)
            length = std::max<std::int64_t>(0, SecondDifference(oldStart->wall, oldEnd->wall));
        // DTEND is written where the old event had one; otherwise the event stays without an end.
        if (oldEnd || length > 0)
            kept.push_back("DTEND:" + DateTimeStamp(now.StartDateAndTime.AddSeconds(length)));
    }
    event.properties = std::move(kept);
    // When the flags changed, the alarms that stand for flags are replaced: AppendAlarms writes
    // into a wrapping calendar, which RawCalendar reads back into components. Alarms of other
    // kinds stay.
    if (!SameReminders(before, now)) {
        std::erase_if(event.components,
            [](const RawComponent& inner) { return inner.name == "VALARM" && ReminderOfAlarm(inner).has_value(); });
        std::string alarms = "BEGIN:VCALENDAR\r\n";
        AppendAlarms(alarms, now);
        alarms += "END:VCALENDAR\r\n";
        std::optional<RawComponent> made = RawCalendar(alarms);
        for (RawComponent& alarm : made->components)
            event.components.push_back(std::move(alarm));
    }
    std::string out;
    // The whole calendar is written again, each component's properties before its nested
    // components.
    AppendRaw(out, calendar);
    return out;
}

} // namespace

std::string ItemContent(const std::vector<Appointment>& appointments)
{
    std::vector<std::string> lines;
    lines.reserve(appointments.size());
    for (const Appointment& record : appointments) {
        std::string line;
        // A record's line is kept only where the call returns false. Sorting makes equal sets of
        // appointments give equal content whatever their order, which EventOfItem relies on.
        if (!AppendAppointmentFileLine(line, record))
            lines.push_back(std::move(line));
    }
    std::sort(lines.begin(), lines.end());
    std::string content;
    for (const std::string& line : lines)
        content += line;
    return content;
}

std::vector<Appointment> ItemAppointments(std::string_view content)
{
    JournalState state;
    while (!content.empty()) {
        // Lines are split at CRLF, and the last may lack one; each is read into a scratch state.
        const std::size_t end = content.find("\r\n");
        AppendAppointmentFromFileLine(state, content.substr(0, end));
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 2);
    }
    // The table may hold more slots than rows read; only the counted ones are returned.
    state.AppointmentTable.resize(static_cast<std::size_t>(state.AppointmentCount));
    return std::move(state.AppointmentTable);
}

std::optional<ReceivedEvent> ReadEventBody(const std::string& body, Date today)
{
    const ParsedIcal parsed = ParseIcal(body);
    if (parsed.error)
        return std::nullopt;
    ReceivedEvent received;
    // The UID is taken from the first VEVENT that has one, across all calendars. The item recurs
    // when any such event has RRULE, RDATE or RECURRENCE-ID.
    for (const IcalComponent& calendar : parsed.calendars) {
        for (const IcalComponent& event : calendar.components) {
            const IcalProperty* uid = event.Find("UID");
            if (event.name != "VEVENT" || !uid)
                continue;
            if (received.uid.empty())
                received.uid = UnescapedText(uid->value);
            received.series = received.series || event.Find("RRULE") || event.Find("RDATE")
                || event.Find("RECURRENCE-ID");
        }
    }
    // A body with no VEVENT carrying a UID is not read as an event.
    if (received.uid.empty())
        return std::nullopt;
    // The appointments themselves come from the full import, along with its messages.
    ImportedEvents imported = ImportEvents(parsed, today);
    received.appointments = std::move(imported.appointments);
    received.messages = std::move(imported.messages);
    return received;
}

std::string EventBody(const EventToSend& event, const std::string* serverBody, Date stampUtc)
{
    // DTSTAMP is written in UTC, hence the Z.
    const std::string stamp = DateTimeStamp(stampUtc) + "Z";
    // An unreadable server body counts as none, and nothing of it is carried over.
    std::optional<RawComponent> server = serverBody ? RawCalendar(*serverBody) : std::nullopt;
    // The merge is tried only for one plain appointment going back to a body that reads as one
    // plain appointment in exactly one VEVENT; anything else is written whole, carrying over what
    // it can.
    if (server && !event.series && event.appointments.size() == 1) {
        // The server's body is read for the appointment it held before, so MergedBody can compare
        // old and new.
        const std::optional<ReceivedEvent> before = ReadEventBody(*serverBody, stampUtc);
        const auto events = std::count_if(server->components.begin(), server->components.end(),
            [](const RawComponent& inner) { return inner.name == "VEVENT"; });
        if (before && !before->series && before->appointments.size() == 1 && events == 1)
            return MergedBody(std::move(*server), before->appointments.front(), event.appointments.front(), stamp);
    }
    return WholeBody(event, server ? &*server : nullptr, stamp);
}

} // namespace pebble

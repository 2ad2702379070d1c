/*
 * Turns the VEVENTs of parsed iCalendar text into Appointment records and a message log.
 * ImportEvents goes through each calendar, building its EventZones and, through Replaced, the
 * occurrences that overrides replace for each UID. It then runs one EventReader per VEVENT. Read
 * checks the start, its zone, the status and the texts, gathers and filters the occurrences, and
 * appends one appointment per start, or one per covered day for an all-day event. Every reader
 * writes into the same ImportedEvents, so messages and the left-out count stay in file order.
 */
#include "core/ical/IcalImport.h"

#include <algorithm>
#include <map>
#include <optional>

#include "core/common/DateText.h"
#include "core/ical/EventName.h"
#include "core/ical/EventZones.h"
#include "core/ical/IcalExport.h"
#include "core/ical/IcalValues.h"
#include "core/ical/RecurrenceRule.h"
#include "core/store/AppointmentTable.h"
#include "core/store/StorableText.h"

namespace pebble {

namespace {

// Bounds for expanding a rule that has a COUNT or UNTIL; the year of `latest` also caps the last
// imported start.
const Date earliest = *Date::FromParts(100, 1, 1);
const Date latest = *Date::FromParts(9999, 12, 31, 23, 59, 59);

// Only ASCII a to z change, so multi-byte UTF-8 text passes through untouched.
std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
        [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
    return text;
}

// Line breaks and "@" cannot stand in a stored text; they are stored as
// ", " and "(at)". Says which were changed.
std::string StorableForm(const std::string& text, std::vector<std::string>& changes, const std::string& field)
{
    std::string stored;
    bool lineBreak = false;
    bool at = false;
    // A CR LF pair gives one ", ", while a lone CR or LF gives one each: "a\r\nb" becomes "a, b"
    // and "a\n\nb" becomes "a, , b".
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            stored += ", ";
            lineBreak = true;
        } else if (c == '@') {
            stored += "(at)";
            at = true;
        } else {
            stored += c;
        }
    }
    // At most one note per kind and field, however many characters were replaced.
    if (lineBreak)
        changes.push_back("the line breaks of its " + field + " are stored as \", \"");
    if (at)
        changes.push_back("the \"@\" of its " + field + " is stored as \"(at)\"");
    return stored;
}

// A time named by EXDATE or RECURRENCE-ID, to be matched against the
// occurrences: by its date where either side is a whole day, else by moment.
struct Mark {
    // The time as written with the TZID of its property; the zone is resolved only when the mark
    // is matched.
    IcalTime written;
    std::optional<std::string> tzid;
};

// One start of an event: as written in its own zone, and on this machine's clock.
struct Occurrence {
    // `own` serves day matching against all-day EXDATEs and RECURRENCE-IDs; `machine` serves
    // sorting, merging duplicates and the stored start.
    Date own;
    Date machine;
};

// Reads one event; Read sets start_, tzid_ and shownStart_, which Name and the occurrence matching
// then use, so each reader serves a single Read.
class EventReader {
public:
    EventReader(const IcalComponent& event, const EventZones& zones, Date today, ImportedEvents& out)
        : event_(event)
        , zones_(zones)
        , today_(today)
        , out_(out)
    {
        // Unescaped here so that Name can use the summary even when the start proves unreadable.
        if (const IcalProperty* summary = event.Find("SUMMARY"))
            summary_ = UnescapedText(summary->value);
        if (const IcalProperty* location = event.Find("LOCATION"))
            place_ = UnescapedText(location->value);
    }

    // `replaced`: the occurrences that other events of the same UID stand in for.
    void Read(const std::vector<Mark>& replaced)
    {
        const IcalProperty* start = event_.Find("DTSTART");
        const std::optional<IcalTime> written = start ? ReadIcalTime(start->value) : std::nullopt;
        if (!written) {
            LeaveOut(start ? "its start \"" + std::string(start->value) + "\" is not a date or a date-time" : "it has no start");
            return;
        }
        start_ = written;
        tzid_ = start->Parameter("TZID");
        // MachineWall gives nothing when the start's zone cannot be resolved from this calendar's
        // zones.
        const std::optional<Date> first = zones_.MachineWall(*written, tzid_);
        if (!first) {
            LeaveOut("its time zone \"" + *tzid_ + "\" is unknown");
            return;
        }
        // From here on messages name the event by its start as well as its summary.
        shownStart_ = first;
        // Only the zone of an override's RECURRENCE-ID is checked here; an unreadable time passes,
        // and Replaced skips it.
        if (const IcalProperty* id = event_.Find("RECURRENCE-ID")) {
            const std::optional<std::string> idZone = id->Parameter("TZID");
            const std::optional<IcalTime> idTime = ReadIcalTime(id->value);
            if (idTime && !zones_.MachineWall(*idTime, idZone)) {
                LeaveOut("the time zone \"" + *idZone + "\" of its RECURRENCE-ID is unknown");
                return;
            }
        }
        // A Note rather than LeaveOut, so a cancelled event does not raise the left-out count.
        if (const IcalProperty* status = event_.Find("STATUS"); status && Upper(std::string(status->value)) == "CANCELLED") {
            Note("is cancelled, so it is left out");
            return;
        }

        // One record serves every start; only StartDateAndTime differs between the copies pushed
        // below.
        Appointment record;
        std::vector<std::string> changes;
        record.Description = StorableForm(summary_, changes, "summary");
        record.Place = StorableForm(place_, changes, "location");
        // Checked after StorableForm, so line breaks and "@" never reach FirstUnstorableCharacter.
        for (const auto& [text, field] :
            { std::pair { &record.Description, "summary" }, std::pair { &record.Place, "location" } }) {
            if (const std::optional<std::string> bad = FirstUnstorableCharacter(*text)) {
                LeaveOut("its " + std::string(field) + " holds \"" + *bad + "\", which Appointments.txt cannot hold");
                return;
            }
        }

        // Occurrences writes its own left-out message, so nothing more is said here.
        std::vector<Occurrence> occurrences;
        if (!Occurrences(*written, *first, replaced, occurrences))
            return;
        // Change notes come only once the occurrences are read, so an event left out there gets
        // the left-out line alone.
        for (const std::string& change : changes)
            Note("is stored changed: " + change);

        std::vector<Date> starts;
        if (written->dateOnly) {
            // Each occurrence becomes that many consecutive days from its machine start, each at
            // the time that start has.
            const std::int64_t days = CoveredDays(*written);
            // Checked before a single day is made: a start centuries back
            // would otherwise make millions of them.
            if (days > MaxAppointmentCount
                || days * static_cast<std::int64_t>(occurrences.size()) > MaxAppointmentCount) {
                LeaveOut("its days are more than Appointments.txt can hold");
                return;
            }
            for (const Occurrence& occurrence : occurrences)
                for (std::int64_t day = 0; day < days; ++day)
                    starts.push_back(occurrence.machine.AddDays(day));
            if (std::any_of(event_.components.begin(), event_.components.end(),
                    [](const IcalComponent& c) { return c.name == "VALARM"; }))
                Note("is an all-day event, which keeps no reminder: its alarms are left out");
        } else {
            // Alarms are read only for timed events; the flags are set once on the shared record.
            ReadAlarms(record);
            // Seconds are dropped, so 09:30:45 is stored as 09:30:00.
            for (const Occurrence& occurrence : occurrences)
                starts.push_back(occurrence.machine.AddSeconds(-occurrence.machine.Second()));
        }
        // The occurrences are sorted by machine time and the days of each follow in order, so the
        // last start is the latest one.
        if (!starts.empty() && starts.back().Year() > latest.Year()) {
            LeaveOut("it reaches past the year " + std::to_string(latest.Year()) + ", the last that Appointments.txt holds");
            return;
        }
        for (const Date day : starts) {
            record.StartDateAndTime = day;
            out_.appointments.push_back(record);
        }
    }

private:
    std::string Name() const
    {
        return (shownStart_ ? EventName(summary_, *shownStart_) : EventName(summary_)) + " (line "
            + std::to_string(event_.line) + ")";
    }

    void LeaveOut(const std::string& why)
    {
        out_.messages.push_back(Name() + " is left out: " + why);
        ++out_.leftOut;
    }
    // Unlike LeaveOut, it leaves the left-out count as it is.
    void Note(const std::string& what) { out_.messages.push_back(Name() + " " + what); }

    // The event's starts: DTSTART, its RRULE's and RDATE's, less its
    // EXDATEs and the occurrences other events replace. False, with the
    // event named, when one of them cannot be read.
    bool Occurrences(const IcalTime& written, Date first, const std::vector<Mark>& replaced, std::vector<Occurrence>& all)
    {
        // Without an RRULE, DTSTART alone is the start, and RDATEs may add more.
        if (const IcalProperty* ruleProperty = event_.Find("RRULE")) {
            const ReadRule read = ReadRecurrenceRule(ruleProperty->value);
            if (!read.rule)
                return LeaveOutFalse("its rule \"" + std::string(ruleProperty->value) + "\" cannot be read: " + read.mistake);
            RecurrenceRule rule = *read.rule;
            if (written.dateOnly) {
                // A rule of whole days has no times of day to pick.
                rule.byHour.clear();
                rule.byMinute.clear();
                rule.bySecond.clear();
            }
            if (!Expand(rule, written, first, all))
                return false;
        } else {
            all.push_back({ written.wall, first });
        }
        // Excluded are the overrides' occurrences plus every EXDATE; the first unreadable or
        // unzoned RDATE or EXDATE leaves the whole event out.
        std::vector<Mark> excluded = replaced;
        for (const IcalProperty& property : event_.properties) {
            if (property.name != "RDATE" && property.name != "EXDATE")
                continue;
            std::vector<Mark> marks;
            if (!ReadMarks(property, marks))
                return false;
            for (const Mark& mark : marks) {
                const std::optional<Date> machine = zones_.MachineWall(mark.written, mark.tzid);
                if (!machine)
                    return LeaveOutFalse(
                        "the time zone \"" + *mark.tzid + "\" of its " + std::string(property.name) + " is unknown");
                if (property.name == "EXDATE")
                    excluded.push_back(mark);
                else
                    all.push_back({ mark.written.wall, *machine });
            }
        }
        // std::unique merges only neighbours, so the sort must come first; an RDATE equal to a
        // rule start then yields one occurrence.
        std::sort(all.begin(), all.end(), [](const Occurrence& a, const Occurrence& b) { return a.machine < b.machine; });
        all.erase(std::unique(all.begin(), all.end(),
                      [](const Occurrence& a, const Occurrence& b) { return a.machine == b.machine; }),
            all.end());
        // When either side is a whole day, the match is by date: EXDATE;VALUE=DATE:20240305
        // removes every occurrence on 5 March. A moment match needs the mark's zone to resolve; an
        // override mark whose zone is unknown removes nothing.
        for (const Mark& mark : excluded) {
            const std::optional<Date> machine = zones_.MachineWall(mark.written, mark.tzid);
            std::erase_if(all, [&](const Occurrence& occurrence) {
                if (mark.written.dateOnly || start_->dateOnly)
                    return SameDay(occurrence.own, mark.written.wall);
                return machine && occurrence.machine == *machine;
            });
        }
        return true;
    }

    bool LeaveOutFalse(const std::string& why)
    {
        LeaveOut(why);
        return false;
    }

    // The rule's starts, DTSTART among them unless an endless rule's window begins after it.
    bool Expand(const RecurrenceRule& rule, const IcalTime& written, Date firstOnMachine, std::vector<Occurrence>& all)
    {
        std::optional<Date> until;
        if (rule.until) {
            // A date UNTIL reaches the day's last second: 20240310 gives 2024-03-10 23:59:59.
            // Otherwise WallIn brings it into the start's own zone for comparison.
            if (rule.until->dateOnly || written.dateOnly)
                until = rule.until->wall.Midnight().AddSeconds(Date::SecondsPerDay - 1);
            else
                until = zones_.WallIn(*rule.until, written, tzid_);
        }
        Date first = earliest;
        Date last = latest;
        // An endless rule gets a window from midnight a year back to two years ahead, less one
        // second; today 2024-06-15 gives 2023-06-15 00:00 to 2026-06-14 23:59:59, and the note
        // names the window's last day.
        if (!rule.count && !rule.until) {
            first = today_.Midnight().AddYears(-1);
            last = today_.Midnight().AddYears(2);
            Note("repeats without end, so its days from " + DayMonthYearText(first) + " to "
                + DayMonthYearText(last.AddDays(-1)) + " are imported");
            last = last.AddSeconds(-1);
        }
        // One more than the table holds tells a rule too long for it.
        const RuleStarts expanded = ExpandRule(rule, written.wall, until, first, last, MaxAppointmentCount + 1);
        const std::vector<Date>& starts = expanded.starts;
        if (expanded.givenUp)
            return LeaveOutFalse("its rule would have to look through more than " + std::to_string(MostRuleTimes) + " times");
        if (starts.size() > static_cast<std::size_t>(MaxAppointmentCount))
            return LeaveOutFalse("its rule gives more days than Appointments.txt can hold");
        // The start as converted in Read is reused; every other start is converted from the
        // start's zone.
        for (const Date own : starts) {
            // The zone is known: the start was read in it.
            const Date machine = own == written.wall
                ? firstOnMachine
                : *zones_.MachineWall(IcalTime { own, written.dateOnly, written.utc }, tzid_);
            all.push_back({ own, machine });
        }
        return true;
    }

    // The times of an RDATE or EXDATE: a list, each a DATE or DATE-TIME, or
    // for RDATE a PERIOD whose start counts.
    bool ReadMarks(const IcalProperty& property, std::vector<Mark>& marks)
    {
        // A TZID parameter applies to every value in the list; for an RDATE PERIOD like
        // "start/end" or "start/duration" the part after "/" is dropped.
        std::string_view list = property.value;
        while (true) {
            const std::size_t comma = list.find(',');
            std::string_view value = list.substr(0, comma);
            if (property.name == "RDATE")
                value = value.substr(0, value.find('/'));
            const std::optional<IcalTime> time = ReadIcalTime(value);
            if (!time)
                return LeaveOutFalse(
                    "its " + std::string(property.name) + " \"" + std::string(property.value) + "\" (line " + std::to_string(property.line)
                    + ") is not a list of dates or date-times");
            marks.push_back({ *time, property.Parameter("TZID") });
            if (comma == std::string_view::npos)
                return true;
            list.remove_prefix(comma + 1);
        }
    }

    // The days an all-day event covers: up to the day of its end, or for its
    // duration; one when it gives neither.
    std::int64_t CoveredDays(const IcalTime& start) const
    {
        // An unreadable DTEND or DURATION leaves one day; a DURATION is rounded down, so P1DT12H
        // gives one day.
        std::int64_t days = 1;
        if (const IcalProperty* end = event_.Find("DTEND")) {
            if (const std::optional<IcalTime> until = ReadIcalTime(end->value))
                days = DayDifference(start.wall, until->wall);
        } else if (const IcalProperty* duration = event_.Find("DURATION")) {
            if (const std::optional<std::int64_t> seconds = ReadIcalDuration(duration->value))
                days = *seconds / Date::SecondsPerDay;
        }
        return std::max<std::int64_t>(days, 1);
    }

    void ReadAlarms(Appointment& record)
    {
        // Index i here matches ReminderTriggers[i], the exported trigger of that flag.
        Boolean* flags[] = { &record.Remind0, &record.Remind1, &record.Remind2, &record.Remind3, &record.Remind4 };
        for (const IcalComponent& alarm : event_.components) {
            if (alarm.name != "VALARM")
                continue;
            const IcalProperty* trigger = alarm.Find("TRIGGER");
            // Only offsets relative to the start, given as a duration, can match; absolute or
            // END-related triggers fall through to the note.
            const bool fromStart = trigger && Upper(trigger->Parameter("RELATED").value_or("START")) == "START"
                && Upper(trigger->Parameter("VALUE").value_or("DURATION")) == "DURATION";
            const std::optional<std::int64_t> offset = fromStart ? ReadIcalDuration(trigger->value) : std::nullopt;
            int flag = 0;
            // Compared as parsed seconds, so "-PT60M" matches "-PT1H"; an unreadable trigger runs
            // the loop to 5 and gets the note. Two alarms with the same offset set one flag.
            while (flag < 5 && (!offset || ReadIcalDuration(ReminderTriggers[flag]) != offset))
                ++flag;
            if (flag < 5) {
                *flags[flag] = True;
                continue;
            }
            Note("keeps no alarm for the one at line " + std::to_string(alarm.line)
                + (trigger ? " (TRIGGER " + std::string(trigger->value) + ")" : " (without a trigger)")
                + ": reminders are 5, 15 or 30 minutes or 1 hour before the start, or at it");
        }
    }

    // Held by reference, so a reader must not outlive the calendar, the zones or the result it was
    // given.
    const IcalComponent& event_;
    const EventZones& zones_;
    Date today_;
    ImportedEvents& out_;
    std::string summary_;
    std::string place_;
    std::optional<IcalTime> start_;
    std::optional<std::string> tzid_;
    std::optional<Date> shownStart_;
};

// The occurrences each UID's overrides (events with a RECURRENCE-ID) replace.
std::map<std::string, std::vector<Mark>, std::less<>> Replaced(const IcalComponent& calendar)
{
    // Overrides grouped by UID; a VEVENT without a UID, or one whose RECURRENCE-ID is unreadable,
    // adds nothing.
    std::map<std::string, std::vector<Mark>, std::less<>> replaced;
    for (const IcalComponent& event : calendar.components) {
        const IcalProperty* uid = event.Find("UID");
        const IcalProperty* id = event.Find("RECURRENCE-ID");
        if (event.name != "VEVENT" || !uid || !id)
            continue;
        if (const std::optional<IcalTime> time = ReadIcalTime(id->value))
            replaced[std::string(uid->value)].push_back({ *time, id->Parameter("TZID") });
    }
    return replaced;
}

} // namespace

ImportedEvents ImportEvents(const ParsedIcal& parsed, Date today)
{
    ImportedEvents imported;
    // The empty list handed to readers that have no overrides.
    const std::vector<Mark> none;
    for (const IcalComponent& calendar : parsed.calendars) {
        // Zones and overrides come from this calendar only; VTIMEZONEs in one VCALENDAR do not
        // serve another.
        const EventZones zones(calendar);
        const std::map<std::string, std::vector<Mark>, std::less<>> replaced = Replaced(calendar);
        for (const IcalComponent& event : calendar.components) {
            if (event.name != "VEVENT")
                continue;
            const IcalProperty* uid = event.Find("UID");
            // Overrides get no replaced list of their own, so each is imported as an event in its
            // own right; events without a UID get none either.
            const auto overrides = uid && !event.Find("RECURRENCE-ID") ? replaced.find(uid->value) : replaced.end();
            EventReader(event, zones, today, imported).Read(overrides == replaced.end() ? none : overrides->second);
        }
    }
    return imported;
}

} // namespace pebble

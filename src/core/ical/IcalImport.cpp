#include "core/ical/IcalImport.h"

#include <algorithm>
#include <optional>

#include "core/ical/EventName.h"
#include "core/ical/EventZones.h"
#include "core/ical/IcalExport.h"
#include "core/ical/IcalValues.h"
#include "core/store/StorableText.h"

namespace pebble {

namespace {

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
    if (lineBreak)
        changes.push_back("the line breaks of its " + field + " are stored as \", \"");
    if (at)
        changes.push_back("the \"@\" of its " + field + " is stored as \"(at)\"");
    return stored;
}

class EventReader {
public:
    EventReader(const IcalComponent& event, const EventZones& zones, ImportedEvents& out)
        : event_(event)
        , zones_(zones)
        , out_(out)
    {
        if (const IcalProperty* summary = event.Find("SUMMARY"))
            summary_ = UnescapedText(summary->value);
        if (const IcalProperty* location = event.Find("LOCATION"))
            place_ = UnescapedText(location->value);
    }

    void Read()
    {
        const IcalProperty* start = event_.Find("DTSTART");
        const std::optional<IcalTime> written = start ? ReadIcalTime(start->value) : std::nullopt;
        if (!written) {
            LeaveOut(start ? "its start \"" + start->value + "\" is not a date or a date-time" : "it has no start");
            return;
        }
        const std::optional<std::string> tzid = start->Parameter("TZID");
        const std::optional<Date> first = zones_.MachineWall(*written, tzid);
        if (!first) {
            LeaveOut("its time zone \"" + *tzid + "\" is unknown");
            return;
        }
        start_ = first;
        if (const IcalProperty* status = event_.Find("STATUS"); status && Upper(status->value) == "CANCELLED") {
            Note("is cancelled, so it is left out");
            return;
        }
        if (event_.Find("RRULE") || event_.Find("RDATE")) {
            LeaveOut("it repeats, and repeating events cannot be imported yet");
            return;
        }

        Appointment record;
        std::vector<std::string> changes;
        record.Description = StorableForm(summary_, changes, "summary");
        record.Place = StorableForm(place_, changes, "location");
        for (const auto& [text, field] : { std::pair { &record.Description, "summary" }, std::pair { &record.Place, "location" } }) {
            if (const std::optional<std::string> bad = FirstUnstorableCharacter(*text)) {
                LeaveOut("its " + std::string(field) + " holds \"" + *bad + "\", which Appointments.txt cannot hold");
                return;
            }
        }
        for (const std::string& change : changes)
            Note("is stored changed: " + change);

        std::vector<Date> days;
        if (written->dateOnly) {
            for (std::int64_t day = 0; day < CoveredDays(*written); ++day)
                days.push_back(written->wall.AddDays(day));
            if (event_.components.end()
                != std::find_if(event_.components.begin(), event_.components.end(),
                    [](const IcalComponent& c) { return c.name == "VALARM"; }))
                Note("is an all-day event, which keeps no reminder: its alarms are left out");
        } else {
            ReadAlarms(record);
            days.push_back(first->AddSeconds(-first->Second()));
        }
        for (const Date day : days) {
            record.StartDateAndTime = day;
            out_.appointments.push_back(record);
        }
    }

private:
    std::string Name() const
    {
        return (start_ ? EventName(summary_, *start_) : EventName(summary_)) + " (line " + std::to_string(event_.line) + ")";
    }

    void LeaveOut(const std::string& why)
    {
        out_.messages.push_back(Name() + " is left out: " + why);
        ++out_.leftOut;
    }
    void Note(const std::string& what) { out_.messages.push_back(Name() + " " + what); }

    // The days an all-day event covers: up to the day of its end, or for its
    // duration; one when it gives neither.
    std::int64_t CoveredDays(const IcalTime& start) const
    {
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
        Boolean* flags[] = { &record.Remind0, &record.Remind1, &record.Remind2, &record.Remind3, &record.Remind4 };
        for (const IcalComponent& alarm : event_.components) {
            if (alarm.name != "VALARM")
                continue;
            const IcalProperty* trigger = alarm.Find("TRIGGER");
            const bool fromStart = trigger && Upper(trigger->Parameter("RELATED").value_or("START")) == "START"
                && Upper(trigger->Parameter("VALUE").value_or("DURATION")) == "DURATION";
            const std::optional<std::int64_t> offset = fromStart ? ReadIcalDuration(trigger->value) : std::nullopt;
            int flag = 0;
            while (flag < 5 && (!offset || ReadIcalDuration(ReminderTriggers[flag]) != offset))
                ++flag;
            if (flag < 5) {
                *flags[flag] = True;
                continue;
            }
            Note("keeps no alarm for the one at line " + std::to_string(alarm.line)
                + (trigger ? " (TRIGGER " + trigger->value + ")" : " (without a trigger)")
                + ": reminders are 5, 15 or 30 minutes or 1 hour before the start, or at it");
        }
    }

    const IcalComponent& event_;
    const EventZones& zones_;
    ImportedEvents& out_;
    std::string summary_;
    std::string place_;
    std::optional<Date> start_;
};

} // namespace

ImportedEvents ImportEvents(const ParsedIcal& parsed, Date)
{
    ImportedEvents imported;
    const EventZones zones;
    for (const IcalComponent& calendar : parsed.calendars) {
        for (const IcalComponent& event : calendar.components)
            if (event.name == "VEVENT")
                EventReader(event, zones, imported).Read();
    }
    return imported;
}

} // namespace pebble

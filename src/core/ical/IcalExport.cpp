#include "core/ical/IcalExport.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>

#include "core/common/DateText.h"
#include "core/ical/ContentLines.h"
#include "core/ical/EventName.h"

namespace pebble {

namespace {

// "20040312T093000": a local date-time without zone.
std::string IcalDateTime(Date date)
{
    const CivilDay civil = date.Civil();
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d", civil.year, civil.month, civil.day, date.Hour(),
        date.Minute(), date.Second());
    return text;
}

// FNV-1a over everything that makes the appointment what it is.
std::uint64_t ContentHash(const Appointment& record)
{
    std::uint64_t hash = 0xcbf29ce484222325;
    const auto add = [&hash](std::string_view bytes) {
        for (const char c : bytes) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 0x100000001b3;
        }
        hash ^= 0xFF; // a separator no text byte of a field can stand for at its end
        hash *= 0x100000001b3;
    };
    add(IcalDateTime(record.StartDateAndTime));
    add(record.Description);
    add(record.Place);
    for (int flag = 0; flag < 5; ++flag)
        add(record.Remind(flag) != False ? "1" : "0");
    return hash;
}

std::optional<std::string> WhyLeftOut(const Appointment& record)
{
    if (const std::optional<std::string> bad = FirstCharacterIcalCannotCarry(record.Description))
        return "its description holds " + *bad + ", which iCalendar cannot carry";
    if (const std::optional<std::string> bad = FirstCharacterIcalCannotCarry(record.Place))
        return "its place holds " + *bad + ", which iCalendar cannot carry";
    return std::nullopt;
}

void AppendEvent(std::string& out, const Appointment& record, const std::string& uid, const std::string& stamp)
{
    const std::string start = IcalDateTime(record.StartDateAndTime);
    const std::string summary = EscapedText(record.Description);
    AppendContentLine(out, "BEGIN", "VEVENT");
    AppendContentLine(out, "UID", uid);
    AppendContentLine(out, "DTSTAMP", stamp);
    AppendContentLine(out, "DTSTART", start);
    AppendContentLine(out, "DTEND", start);
    AppendContentLine(out, "SUMMARY", summary);
    if (!record.Place.empty())
        AppendContentLine(out, "LOCATION", EscapedText(record.Place));
    for (int flag = 0; flag < 5; ++flag) {
        if (record.Remind(flag) == False)
            continue;
        AppendContentLine(out, "BEGIN", "VALARM");
        AppendContentLine(out, "ACTION", "DISPLAY");
        AppendContentLine(out, "DESCRIPTION", summary);
        AppendContentLine(out, "TRIGGER", ReminderTriggers[flag]);
        AppendContentLine(out, "END", "VALARM");
    }
    AppendContentLine(out, "END", "VEVENT");
}

} // namespace

IcalExport ExportAppointments(const JournalState& state, Date stampUtc)
{
    IcalExport result;
    std::string& out = result.calendar;
    out.reserve(static_cast<std::size_t>(state.AppointmentCount) * 300 + 200);
    AppendContentLine(out, "BEGIN", "VCALENDAR");
    AppendContentLine(out, "VERSION", "2.0");
    AppendContentLine(out, "PRODID", "-//pebbleJOURNAL//pebbleJOURNAL " PEBBLE_VERSION "//EN");
    AppendContentLine(out, "CALSCALE", "GREGORIAN");
    const std::string stamp = IcalDateTime(stampUtc) + "Z";
    std::map<std::uint64_t, int> seen;
    for (int index = 0; index < state.AppointmentCount; ++index) {
        const Appointment& record = state.AppointmentTable[static_cast<std::size_t>(index)];
        if (record.Deleted != False)
            continue;
        if (const std::optional<std::string> why = WhyLeftOut(record)) {
            result.leftOut.push_back(EventName(record.Description, record.StartDateAndTime) + " is left out: " + *why);
            continue;
        }
        const std::uint64_t hash = ContentHash(record);
        char uid[64];
        std::snprintf(uid, sizeof uid, "%016llx-%d@pebblejournal", static_cast<unsigned long long>(hash), ++seen[hash]);
        AppendEvent(out, record, uid, stamp);
    }
    AppendContentLine(out, "END", "VCALENDAR");
    return result;
}

} // namespace pebble

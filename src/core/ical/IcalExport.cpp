/*
 * Writes the live appointments as one VCALENDAR, with a VEVENT for each and a VALARM for each
 * reminder that is set. Deleted records are skipped, and a record whose description or place holds
 * a character iCalendar cannot carry is reported in leftOut and not written. Each UID joins a hash
 * of the start, the texts and the reminders to a count among events of the same content in table
 * order, so exporting the same table again gives the same UIDs.
 */
#include "core/ical/IcalExport.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/common/DateText.h"
#include "core/common/StableHash.h"
#include "core/ical/ContentLines.h"
#include "core/ical/EventName.h"

namespace pebble {

namespace {

// FNV-1a over everything that makes the appointment what it is.
std::uint64_t ContentHash(const Appointment& record, std::string_view start)
{
    // The 64-bit FNV-1a offset basis; the prime follows.
    std::uint64_t hash = 0xcbf29ce484222325;
    const auto add = [&hash](std::string_view bytes) {
        for (const char c : bytes) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 0x100000001b3;
        }
        // Mixing in 0xFF after each field keeps ("ab","c") apart from ("a","bc"); 0xFF never
        // occurs in well-formed UTF-8.
        hash ^= 0xFF; // a separator no text byte of a field can stand for at its end
        hash *= 0x100000001b3;
    };
    add(start);
    add(record.Description);
    add(record.Place);
    // Each of the five reminder flags adds its own field, "1" or "0".
    for (int flag = 0; flag < 5; ++flag)
        add(record.Remind(flag) != False ? "1" : "0");
    return hash;
}

// "<hash in 16 hex digits>-<n>@pebblejournal": the n-th appointment of that content.
std::string Uid(std::uint64_t hash, int nth)
{
    return StableHashText(hash).append(1, '-').append(std::to_string(nth)).append("@pebblejournal");
}

// The description is checked first, and only the first character that cannot be carried is named.
std::optional<std::string> WhyLeftOut(const Appointment& record)
{
    if (const std::optional<std::string> bad = FirstCharacterIcalCannotCarry(record.Description))
        return "its description holds " + *bad + ", which iCalendar cannot carry";
    if (const std::optional<std::string> bad = FirstCharacterIcalCannotCarry(record.Place))
        return "its place holds " + *bad + ", which iCalendar cannot carry";
    return std::nullopt;
}

void AppendEvent(
    std::string& out, const Appointment& record, std::string_view start, std::string_view uid, std::string_view stamp)
{
    const std::string summary = EscapedText(record.Description);
    AppendContentLine(out, "BEGIN", "VEVENT");
    AppendContentLine(out, "UID", uid);
    AppendContentLine(out, "DTSTAMP", stamp);
    AppendContentLine(out, "DTSTART", start);
    // DTEND equals DTSTART, so each event has no length.
    AppendContentLine(out, "DTEND", start);
    AppendContentLine(out, "SUMMARY", summary);
    if (!record.Place.empty())
        AppendContentLine(out, "LOCATION", EscapedText(record.Place));
    // The escaped summary is reused as every alarm's DESCRIPTION.
    AppendReminderAlarms(out, record, summary);
    AppendContentLine(out, "END", "VEVENT");
}

} // namespace

void AppendReminderAlarms(std::string& out, const Appointment& record, std::string_view summary)
{
    // Alarms go out in flag order 0 to 4, each TRIGGER taken from ReminderTriggers by its flag.
    for (int flag = 0; flag < 5; ++flag) {
        if (record.Remind(flag) == False)
            continue;
        AppendContentLine(out, "BEGIN", "VALARM");
        AppendContentLine(out, "ACTION", "DISPLAY");
        AppendContentLine(out, "DESCRIPTION", summary);
        AppendContentLine(out, "TRIGGER", ReminderTriggers[flag]);
        AppendContentLine(out, "END", "VALARM");
    }
}

IcalExport ExportAppointments(const JournalState& state, Date stampUtc)
{
    IcalExport result;
    struct Exported {
        int index;
        std::string start;
        std::uint64_t hash;
        int nth = 1; // among the appointments of the same content, in table order
    };
    std::vector<Exported> exported;
    exported.reserve(static_cast<std::size_t>(state.AppointmentCount));
    // Table order decides both the output order and the numbering of equal content.
    for (int index = 0; index < state.AppointmentCount; ++index) {
        const Appointment& record = state.AppointmentTable[static_cast<std::size_t>(index)];
        if (record.Deleted != False)
            continue;
        if (const std::optional<std::string> why = WhyLeftOut(record)) {
            result.leftOut.push_back(EventName(record.Description, record.StartDateAndTime) + " is left out: " + *why);
            continue;
        }
        // The start text serves as DTSTART and as hash input; without a "Z" it is written as
        // floating local time.
        std::string start = DateTimeStamp(record.StartDateAndTime);
        const std::uint64_t hash = ContentHash(record, start);
        exported.push_back({ index, std::move(start), hash });
    }
    // Numbered by sorting, which on a full table costs a fraction of a hash map.
    std::vector<Exported*> byContent;
    byContent.reserve(exported.size());
    // `exported` does not change after this loop, so these pointers stay valid.
    for (Exported& event : exported)
        byContent.push_back(&event);
    // Ties in hash go by table index; e.g. three equal events at indexes 4, 9 and 2 get nth 2, 3
    // and 1.
    std::sort(byContent.begin(), byContent.end(),
        [](const Exported* a, const Exported* b) { return a->hash != b->hash ? a->hash < b->hash : a->index < b->index; });
    for (std::size_t i = 1; i < byContent.size(); ++i)
        if (byContent[i]->hash == byContent[i - 1]->hash)
            byContent[i]->nth = byContent[i - 1]->nth + 1;

    std::string& out = result.calendar;
    // About 320 bytes an appointment with its alarms; a shortfall would copy the whole text once more.
    out.reserve(exported.size() * 400 + 200);
    AppendContentLine(out, "BEGIN", "VCALENDAR");
    AppendContentLine(out, "VERSION", "2.0");
    AppendContentLine(out, "PRODID", "-//pebbleJOURNAL//pebbleJOURNAL " PEBBLE_VERSION "//EN");
    AppendContentLine(out, "CALSCALE", "GREGORIAN");
    // DTSTAMP is the one UTC time in the file, and every event shares it.
    const std::string stamp = DateTimeStamp(stampUtc) + "Z";
    // Events are written in table order, not in hash order.
    for (const Exported& event : exported)
        AppendEvent(out, state.AppointmentTable[static_cast<std::size_t>(event.index)], event.start,
            Uid(event.hash, event.nth), stamp);
    AppendContentLine(out, "END", "VCALENDAR");
    return result;
}

} // namespace pebble

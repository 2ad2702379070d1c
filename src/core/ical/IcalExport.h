#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/common/Date.h"
#include "core/state/JournalState.h"
#include "core/store/Appointment.h"

namespace pebble {

struct IcalExport {
    // The whole iCalendar file, CR LF line ends.
    std::string calendar;
    // One line for each appointment left out, naming it and saying why.
    std::vector<std::string> leftOut;
};

// The appointments of the table (slots 0 to the count - 1, those marked
// Deleted left out) as an iCalendar file, one VEVENT each in table order:
// - UID from the appointment's own content, so the same appointment gets the
//   same UID at every export; identical appointments are told apart by their
//   order among themselves;
// - DTSTAMP, the moment of the export, `stampUtc`;
// - DTSTART and DTEND, both the start as floating local time: appointments
//   are wall-clock times without a zone, and an event that ends as it starts
//   is a point in time to every common client;
// - SUMMARY, the description; LOCATION, the place, when there is one;
// - one VALARM for each reminder flag that is set.
// An appointment with a text iCalendar cannot carry is left out.
IcalExport ExportAppointments(const JournalState& state, Date stampUtc);

// One VALARM for each reminder flag that is set, `summary` (escaped already) its text.
void AppendReminderAlarms(std::string& out, const Appointment& record, std::string_view summary);

// The alarm trigger of each reminder flag, in flag order.
inline constexpr const char* ReminderTriggers[] = { "-PT5M", "-PT15M", "-PT30M", "-PT1H", "PT0S" };

} // namespace pebble

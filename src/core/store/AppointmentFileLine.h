#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/store/Appointment.h"
#include "core/state/JournalState.h"

namespace pebble {

// One line of Appointments.txt, in Windows-1252:
//   "hh:mm dd/mm/yyyy Description @ Place @ R0 @ R1 @ R2 @ R3 @ R4"
// with each reminder flag written "True" or "False".

// Appends the record's line and CR LF and gives nothing; or, when the line
// would not read back as the same record (the description or the place holds
// a character FirstUnstorableCharacter names), appends nothing and says why:
// `the text "Tea @ five" holds "@", which Appointments.txt cannot hold`.
[[nodiscard]] std::optional<std::string> AppendAppointmentFileLine(std::string& out, const Appointment& record);

// Appends the record of one line (without its line ending) to the table.
// Raises 5 when the line cannot be cut into its pieces, 13 when a flag, the
// date or the time cannot be read, and 6 when the table is full.
void AppendAppointmentFromFileLine(JournalState& state, std::string_view line);

// A line exactly as AppendAppointmentFileLine writes it, its texts still in
// Windows-1252.
struct WrittenLine {
    Date start;
    std::string_view description;
    std::string_view place;
    ReminderFlags reminders;
};

// Nearly every line of the file has the written form, and reading it at its
// fixed places saves the general way's searches, trims and flag forms, which
// cost more than all the rest of a load. False for any other line: the
// general way then reads it, and for a written line it gives this same record.
// Filled in place rather than given back in an optional, which would copy
// it once more for every line of the file.
bool ReadWrittenLine(std::string_view line, WrittenLine& read);

// The two ways AppendAppointmentFromFileLine reads a line, which must agree.
// The quick one reads a line of exactly the written form at its fixed places
// and appends its record, or appends nothing and gives false for any other
// line. The general one cuts any line at its separators and reads its pieces
// however they are written, raising the errors above.
bool AppendWrittenFileLine(JournalState& state, std::string_view line);
void AppendAnyFileLine(JournalState& state, std::string_view line);

} // namespace pebble

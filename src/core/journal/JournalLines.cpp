/*
 * Converts appointment records to and from their exact file lines, and hashes lines so the journal
 * can match them.
 */
#include "core/journal/JournalLines.h"

#include "core/common/StableHash.h"
#include "core/state/JournalState.h"
#include "core/store/AppointmentFileLine.h"

namespace pebble {

std::optional<std::string> LineOf(const Appointment& record)
{
    std::string line;
    // A true result from the append means the record cannot be written as a line.
    if (AppendAppointmentFileLine(line, record))
        return std::nullopt;
    line.resize(line.size() - 2);
    return line;
}

std::uint64_t LineHash(std::string_view line)
{
    const std::uint64_t hash = StableHash(line);
    // Rows use hash 0 for a slot with no line, so a real line hashing to 0 is moved to 1.
    return hash == 0 ? 1 : hash;
}

Appointment RecordOfLine(std::string_view line)
{
    JournalState scratch;
    AppendAppointmentFromFileLine(scratch, line);
    return scratch.AppointmentTable.front();
}

} // namespace pebble

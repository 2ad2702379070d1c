/*
 * Reads the data folder's table, turns it into iCalendar, and sends it to standard output or to a
 * file. Read problems and left-out appointments are gathered as error lines.
 */
#include "core/shell/ExportCommand.h"

#include "core/common/Error.h"
#include "core/ical/IcalExport.h"
#include "core/shell/TableForReading.h"
#include "core/store/WholeFiles.h"

namespace pebble {

CommandOutput ExportCommand(
    const std::filesystem::path& folder, const std::optional<std::string>& file, Date stampUtc)
{
    const TableForReading read = ReadTable(folder);
    IcalExport exported = ExportAppointments(read.table, stampUtc);
    CommandOutput output;
    for (const std::string& problem : read.problems)
        output.errorOutput += "pebbleJOURNAL: " + problem + '\n';
    for (const std::string& leftOut : exported.leftOut)
        output.errorOutput += "pebbleJOURNAL: " + leftOut + '\n';
    // Partial trouble still exports what was read; status 1 only signals that something is
    // missing.
    output.status = read.problems.empty() && exported.leftOut.empty() ? 0 : 1;
    if (!file) {
        output.standardOutput = std::move(exported.calendar);
        return output;
    }
    try {
        // A write failure adds one line and status 1 on top of any earlier problems.
        ReplaceWholeFile(*file, exported.calendar);
    } catch (const Error& error) {
        output.errorOutput += "pebbleJOURNAL: cannot write " + *file + ": " + error.Description() + '\n';
        output.status = 1;
    }
    return output;
}

} // namespace pebble

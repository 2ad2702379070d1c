/*
 * Reads the main data file and then the side file into one table for commands that only read,
 * turning each problem into a text line instead of stopping. TakeFile handles one file: a read
 * failure becomes a problem line, and the first line that cannot be read ends that file's records
 * while keeping those before it.
 */
#include "core/shell/TableForReading.h"

#include "core/common/Error.h"
#include "core/store/AppointmentFileLine.h"
#include "core/store/DataFileNames.h"
#include "core/store/TextLines.h"
#include "core/store/WholeFiles.h"

namespace pebble {

namespace {

void TakeFile(TableForReading& read, const std::filesystem::path& file, bool mayBeMissing)
{
    std::string bytes;
    try {
        bytes = ReadWholeFile(file);
    } catch (const Error& error) {
        // Only a missing side file stays quiet; a missing main file is still reported.
        const bool missing = error.Kind() == ErrorNumber::FileNotFound || error.Kind() == ErrorNumber::PathNotFound;
        if (!missing || !mayBeMissing)
            read.problems.push_back("cannot read " + file.string() + ": " + error.Description());
        return;
    }
    TextLines lines(bytes);
    for (int lineNumber = 1; !lines.AtEnd(); ++lineNumber) {
        try {
            AppendAppointmentFromFileLine(read.table, lines.Next());
        } catch (const Error& error) {
            read.problems.push_back("line " + std::to_string(lineNumber) + " of " + file.string()
                + " cannot be read (" + error.Description() + "); the appointments from there on are left out");
            return;
        }
    }
}

} // namespace

TableForReading ReadTable(const std::filesystem::path& folder)
{
    TableForReading read;
    TakeFile(read, folder / AppointmentsFileName, false);
    // The side file is read even after a problem in the main one.
    TakeFile(read, folder / SideFileName, true);
    return read;
}

} // namespace pebble

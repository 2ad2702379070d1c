#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/state/JournalState.h"

namespace pebble {

// The whole table as the tray program's load would hold it, read for a
// command that only reads.
struct TableForReading {
    JournalState table;
    // What stopped the reading, one line each; the records before it are in the table.
    std::vector<std::string> problems;
};

// Reads Appointments.txt, then Appointments.unsaved.txt when it is there:
// a line that cannot be read ends the reading of its file, and the table
// holds at most 32767 records. Writes, creates and removes nothing, so it is
// safe beside a running tray program (whose load removes what killed saves
// left, and might take a save under way for one).
TableForReading ReadTable(const std::filesystem::path& folder);

} // namespace pebble

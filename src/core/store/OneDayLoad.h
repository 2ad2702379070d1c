#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/common/Date.h"
#include "core/state/JournalState.h"

namespace pebble {

// One day's appointments as the tray program's load would hold them, read
// without building the records of any other day.
struct OneDayLoad {
    // The day's records, in table order.
    JournalState day;
    // What stopped the reading, one line each ("line 7 of ... cannot be read
    // (Type mismatch); ..."). The records before it are in the table.
    std::vector<std::string> problems;
    // Appointments.txt or the side file could be read.
    bool anyFileRead = false;
};

// Reads Appointments.txt, then Appointments.unsaved.txt when it is there,
// as DataFiles::LoadAppointments does: a line that cannot be read ends the
// reading of its file, and the table holds at most 32767 records. Only
// reads: it writes, creates and removes nothing, so it is safe beside a
// running tray program.
OneDayLoad LoadOneDay(const std::filesystem::path& folder, Date day);

} // namespace pebble

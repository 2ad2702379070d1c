#pragma once

#include <string>

namespace pebble {

// What the last LoadAppointments could not read, kept so that no save loses
// a stored line. `lines` are the file's bytes from the line that failed to
// the end, verbatim; every save writes them after the table's lines until the
// file loads cleanly. `fileUnreadable` says Appointments.txt exists but could
// not be read at all: no save may replace it then, and the table goes to the
// side file instead until it can be read. `sideFileInTable` says the side
// file's appointments are in the table, so that it goes once Appointments.txt
// holds them.
struct UnreadAppointments {
    std::string lines;
    bool fileUnreadable = false;
    bool sideFileInTable = false;
};

} // namespace pebble

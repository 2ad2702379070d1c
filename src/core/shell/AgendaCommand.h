#pragma once

#include <filesystem>
#include <string>

#include "core/common/Date.h"

namespace pebble {

// What a command prints and the status it ends with.
struct CommandOutput {
    std::string standardOutput;
    std::string errorOutput;
    int status = 0;
};

// `--agenda`: the day's agenda from the data folder, exactly the text the
// "Today's Appointments" notification carries but never cut, its lines
// ending in LF. A data file that cannot be read whole is named on the error
// output and gives status 1; the agenda then shows what could be read, as
// the tray program would, or nothing when neither data file could be read.
CommandOutput AgendaCommand(const std::filesystem::path& folder, Date day);

} // namespace pebble

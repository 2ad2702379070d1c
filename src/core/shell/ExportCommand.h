#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/common/Date.h"
#include "core/shell/AgendaCommand.h"

namespace pebble {

// `--export-ics`: every appointment of the data folder as iCalendar, written
// whole to `file`, or to standard output when there is none. Only reads the
// data folder. An appointment left out, or a data file that cannot be read
// whole (what could be read is exported), is named on the error output and
// gives status 1; so does a file that cannot be written, which is then left
// as it was.
CommandOutput ExportCommand(
    const std::filesystem::path& folder, const std::optional<std::string>& file, Date stampUtc);

} // namespace pebble

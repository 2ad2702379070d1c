#pragma once

#include <filesystem>

#include "core/common/Date.h"
#include "core/shell/AgendaCommand.h"

namespace pebble {

// `--undo`: takes back the most recent step of the data folder's journal and
// saves as the tray program saves, so that a running copy sees an outside
// edit and loads it, journal and all. One line on the standard output says
// what was undone (status 0); one on the error output why nothing was, or
// why it could not be saved (status 1).
CommandOutput UndoCommand(const std::filesystem::path& folder, Date now);

} // namespace pebble

#pragma once

#include <filesystem>

namespace pebble {

// The folder that holds the running program's executable, links resolved:
// where its data files and its tray module live. Empty when the system
// cannot say.
std::filesystem::path ProgramFolder();

} // namespace pebble

#pragma once

#include <filesystem>
#include <string>

#include "core/shell/DesktopEntry.h"

namespace pebble {

// The function `entryName` of the module at `module`, which stays loaded for the
// rest of the run; or nullptr, with `error` saying why (the module is
// missing, cannot be loaded, or lacks the entry).
void* LoadModuleEntry(const std::filesystem::path& module, const char* entryName, std::string& error);

// The entry of the tray program's module.
DesktopEntry* LoadDesktopEntry(const std::filesystem::path& module, std::string& error);

} // namespace pebble

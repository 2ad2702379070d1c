#pragma once

namespace pebble {

// The tray program lives in a module beside the program, so that the
// program's quick command-line paths start without loading Qt at all.
inline constexpr const char* DesktopModuleName = "pebbleJOURNAL-desktop.so";

// The one function the module exports, under this name.
inline constexpr const char* DesktopEntryName = "PebbleRunDesktop";

// Runs the tray program in this process: argc and argv as main received
// them, dataFolder the folder of Appointments.txt and Options.txt. Returns
// the program's exit status.
using DesktopEntry = int(int argc, char** argv, const char* dataFolder);

} // namespace pebble

#pragma once

namespace pebble {

// The sync commands live in a module beside the program, with the network
// libraries, so that the other commands never load them.
inline constexpr const char* SyncModuleName = "pebbleJOURNAL-sync.so";

// The one function the module exports, under this name.
inline constexpr const char* SyncEntryName = "PebbleRunSync";

// Runs `--sync`, `--sync-setup` or `--sync-off`: argc and argv as main received them,
// dataFolder the folder of Appointments.txt. Returns the exit status.
using SyncEntry = int(int argc, char** argv, const char* dataFolder);

} // namespace pebble

/*
 * Entry point of the sync module. It reads the command line without the program name, runs the
 * setup, sync or off command, and writes that command's output.
 */
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "caldav/SyncCommands.h"
#include "core/common/Clock.h"
#include "core/shell/SyncEntry.h"

// The sync commands, loaded by the program from their module. The only
// symbol the module exports.
extern "C" __attribute__((visibility("default"))) int PebbleRunSync(int argc, char* argv[], const char* dataFolder)
{
    const pebble::CommandLine line = pebble::ReadCommandLine({ argv + 1, argv + argc });
    // Any command other than setup or sync is treated as turning sync off.
    const pebble::CommandOutput output = line.command == pebble::Command::SyncSetup ? pebble::SyncSetupCommand(dataFolder, line)
        : line.command == pebble::Command::Sync
        ? pebble::SyncRunCommand(dataFolder, line.allowMassDelete, pebble::SystemClock().Now(), pebble::UtcNow())
        : pebble::SyncOffCommand(dataFolder);
    std::fputs(output.errorOutput.c_str(), stderr);
    // The error output is written first. A failed write or flush of the standard output turns any
    // status into 1.
    if (std::fputs(output.standardOutput.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        std::fputs("pebbleJOURNAL: cannot write the output\n", stderr);
        return 1;
    }
    return output.status;
}

// Fails the build if this function's type ever differs from pebble::SyncEntry.
static_assert(std::is_same_v<decltype(PebbleRunSync), pebble::SyncEntry>);

#pragma once

#include <filesystem>

#include "core/shell/AgendaCommand.h"
#include "core/shell/CommandLine.h"

namespace pebble {

// `--sync-setup`: finds the calendar the command line names on its server,
// checks that it can be read and written, and keeps the settings in the data
// folder (the password in the desktop's Secret Service unless a password
// command gives it). The sync state stays when the calendar is the one set
// up before. Status 0 when set up; 1 with one line when the server cannot be
// reached, refuses the login, is no CalDAV server or refuses the check;
// 2 when several calendars were found and none chosen, which are listed on
// the standard output.
CommandOutput SyncSetupCommand(const std::filesystem::path& folder, const CommandLine& line);

// `--sync`: one two-way sync with the calendar set up. One line of what it
// did and one for each conflict on the standard output, status 0; status 1
// with one line when it could not finish (the next sync takes up again) or
// the brake stopped it, which `allowMassDelete` lets go on.
CommandOutput SyncRunCommand(const std::filesystem::path& folder, bool allowMassDelete, Date now, Date utcNow);

// `--sync-off`: forgets the settings, the sync state and a password kept in
// the Secret Service; the appointments stay.
CommandOutput SyncOffCommand(const std::filesystem::path& folder);

} // namespace pebble

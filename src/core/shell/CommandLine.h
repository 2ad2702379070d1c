#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Date.h"
#include "core/sync/SyncSettings.h"

namespace pebble {

enum class Command { RunTray, PrintAgenda, ExportIcs, ImportIcs, Undo, Sync, SyncSetup, SyncOff, PrintHelp, PrintVersion, Refuse };

// The exit status of a command line that Refuse turns down.
inline constexpr int UsageStatus = 2;

struct CommandLine {
    Command command = Command::RunTray;
    // PrintAgenda: the day asked for; nothing means today.
    std::optional<Date> agendaDay;
    // ExportIcs: the file to write, nothing for standard output.
    // ImportIcs: the file to read, "-" for standard input.
    std::optional<std::string> icsFile;
    // SyncSetup: the server's or calendar's address, and what goes with it.
    std::string syncUrl;
    std::optional<std::string> syncUser;
    std::optional<std::string> syncCalendar;
    std::optional<std::string> passwordCommand;
    int syncInterval = DefaultSyncInterval;
    // Sync: go on past the brake.
    bool allowMassDelete = false;
    // --data-dir as given; nothing means the program's own folder.
    std::optional<std::string> dataFolder;
    // Refuse: what is wrong, one line without its end.
    std::string mistake;
};

// Reads the arguments after the program's name:
//   [--data-dir DIR]                 the tray program
//   --agenda [DATE] [--data-dir DIR] a day's agenda, today without DATE
//   --export-ics [FILE] [--data-dir DIR]  every appointment as iCalendar,
//                                         to standard output without FILE or with "-"
//   --import-ics FILE [--data-dir DIR]    the events of FILE ("-": standard input) added
//   --undo [--data-dir DIR]               the most recent change taken back
//   --sync-setup URL [--user NAME] [--calendar NAME] [--password-command CMD]
//                [--interval MINUTES] [--data-dir DIR]  sync with a CalDAV calendar
//   --sync [--allow-mass-delete] [--data-dir DIR]  one two-way sync
//   --sync-off [--data-dir DIR]           sync no longer
//   -h | --help, --version           each alone
// An option's value may also follow it after "=" (--data-dir=DIR).
CommandLine ReadCommandLine(const std::vector<std::string_view>& arguments);

std::string HelpText();
std::string VersionText();
// The mistake and a hint to try --help, two lines for the error output.
std::string MistakeText(std::string_view mistake);

} // namespace pebble

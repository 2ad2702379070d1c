/*
 * Dispatches the command line. Help, version and refusals are answered from the arguments alone,
 * before the program's folder is looked up. Every other command needs that folder and the data
 * folder derived from it. The tray and the sync commands are loaded from modules beside the
 * program and get argc and argv whole. Export, import, undo and agenda run here, and their
 * CommandOutput goes through Print, which turns a failed write into status 1.
 */
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "core/common/Clock.h"
#include "core/shell/AgendaCommand.h"
#include "core/shell/CommandLine.h"
#include "core/shell/DesktopModule.h"
#include "core/shell/ExportCommand.h"
#include "core/shell/ImportCommand.h"
#include "core/shell/ProgramFolder.h"
#include "core/shell/SyncEntry.h"
#include "core/shell/UndoCommand.h"

namespace {

bool Write(const std::string& text, std::FILE* stream)
{
    // Both the write and the flush must succeed, so a full disk is caught here rather than at
    // exit.
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() && std::fflush(stream) == 0;
}

// A full disk or a closed pipe on the output is an error a script should hear of.
int Print(const std::string& standardOutput, const std::string& errorOutput, int status)
{
    // Error output goes first, and its own failure is not counted; only standard output decides. A
    // failed write replaces the status with 1 even when the command itself succeeded.
    Write(errorOutput, stderr);
    if (!Write(standardOutput, stdout)) {
        std::fprintf(stderr, "pebbleJOURNAL: cannot write the output: %s\n", std::strerror(errno));
        return 1;
    }
    return status;
}

// --data-dir with its links resolved, as the program's own folder is, so that
// both names of one folder share its lock and its running copy.
std::filesystem::path DataFolder(const pebble::CommandLine& line, const std::filesystem::path& programFolder)
{
    if (!line.dataFolder)
        return programFolder;
    std::error_code error;
    std::filesystem::path folder = std::filesystem::weakly_canonical(*line.dataFolder, error);
    // A folder that cannot be resolved is kept as given, rather than the command being refused
    // here.
    return error ? std::filesystem::path(*line.dataFolder) : folder;
}

int RunTray(int argc, char* argv[], const std::filesystem::path& programFolder, const std::filesystem::path& dataFolder)
{
    std::string error;
    pebble::DesktopEntry* runDesktop = pebble::LoadDesktopEntry(programFolder / pebble::DesktopModuleName, error);
    if (runDesktop == nullptr) {
        std::fprintf(stderr, "pebbleJOURNAL: cannot start the tray program: %s\n", error.c_str());
        return 1;
    }
    // The module gets the data folder as a C string that stays valid only while dataFolder lives;
    // in main that spans the whole call.
    return runDesktop(argc, argv, dataFolder.c_str());
}

// The sync commands, from their module.
int RunSync(int argc, char* argv[], const std::filesystem::path& programFolder, const std::filesystem::path& dataFolder)
{
    std::string error;
    auto* runSync = reinterpret_cast<pebble::SyncEntry*>(
        pebble::LoadModuleEntry(programFolder / pebble::SyncModuleName, pebble::SyncEntryName, error));
    if (runSync == nullptr) {
        std::fprintf(stderr, "pebbleJOURNAL: cannot start the sync commands: %s\n", error.c_str());
        return 1;
    }
    return runSync(argc, argv, dataFolder.c_str());
}

} // namespace

int main(int argc, char* argv[])
{
    const pebble::CommandLine line = pebble::ReadCommandLine({ argv + 1, argv + argc });
    // There is no default case. Each Command is named, so a compiler's switch warning can flag one
    // that is left out.
    switch (line.command) {
    case pebble::Command::PrintHelp:
        return Print(pebble::HelpText(), "", 0);
    case pebble::Command::PrintVersion:
        return Print(pebble::VersionText(), "", 0);
    case pebble::Command::Refuse:
        // A refusal writes nothing to standard output and exits with UsageStatus, 2.
        return Print("", pebble::MistakeText(line.mistake), pebble::UsageStatus);
    case pebble::Command::PrintAgenda:
    case pebble::Command::ExportIcs:
    case pebble::Command::ImportIcs:
    case pebble::Command::Undo:
    case pebble::Command::Sync:
    case pebble::Command::SyncSetup:
    case pebble::Command::SyncOff:
    case pebble::Command::RunTray:
        break;
    }

    const std::filesystem::path programFolder = pebble::ProgramFolder();
    if (programFolder.empty()) {
        std::fputs("pebbleJOURNAL: cannot find the program's own folder\n", stderr);
        return 1;
    }
    const std::filesystem::path dataFolder = DataFolder(line, programFolder);
    if (line.command == pebble::Command::RunTray)
        return RunTray(argc, argv, programFolder, dataFolder);
    if (line.command == pebble::Command::Sync || line.command == pebble::Command::SyncSetup
        || line.command == pebble::Command::SyncOff)
        return RunSync(argc, argv, programFolder, dataFolder);
    if (line.command == pebble::Command::ExportIcs) {
        // Export stamps its calendar with UTC time; import, undo and agenda get the clock's Now
        // instead.
        const pebble::CommandOutput exported = pebble::ExportCommand(dataFolder, line.icsFile, pebble::UtcNow());
        return Print(exported.standardOutput, exported.errorOutput, exported.status);
    }
    if (line.command == pebble::Command::ImportIcs) {
        const pebble::CommandOutput imported
            = pebble::ImportCommand(dataFolder, *line.icsFile, pebble::SystemClock().Now());
        return Print(imported.standardOutput, imported.errorOutput, imported.status);
    }
    if (line.command == pebble::Command::Undo) {
        const pebble::CommandOutput undone = pebble::UndoCommand(dataFolder, pebble::SystemClock().Now());
        return Print(undone.standardOutput, undone.errorOutput, undone.status);
    }
    // Only PrintAgenda reaches this line. Without a DATE the agenda is for the clock's current
    // day, though Now is read either way.
    const pebble::CommandOutput agenda
        = pebble::AgendaCommand(dataFolder, line.agendaDay.value_or(pebble::SystemClock().Now()));
    return Print(agenda.standardOutput, agenda.errorOutput, agenda.status);
}

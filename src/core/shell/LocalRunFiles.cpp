/*
 * Works out the files that belong to this computer for a run on one data folder. These are the
 * socket and its lock from RunningCopySocketPath, and a state file in a state folder chosen from
 * the user's folders and made here if it is missing.
 */
#include "core/shell/LocalRunFiles.h"

#include <optional>

#include <sys/stat.h>

#include "core/shell/RunningCopySocket.h"

namespace pebble {

namespace {

bool IsAbsolute(std::string_view path)
{
    // A relative environment value is ignored, so it cannot place the state under the working
    // folder.
    return !path.empty() && path.front() == '/';
}

std::filesystem::path StateFolder(const UserFolders& folders)
{
    if (IsAbsolute(folders.stateHome))
        return std::filesystem::path(folders.stateHome) / "pebbleJOURNAL";
    if (IsAbsolute(folders.home))
        return std::filesystem::path(folders.home) / ".local" / "state" / "pebbleJOURNAL";
    return OwnTemporaryFolder(folders.temporary).value_or(std::string());
}

// Each folder of the path that is missing, made for the user alone.
void MakeFolders(const std::filesystem::path& folder)
{
    std::filesystem::path path;
    for (const std::filesystem::path& part : folder) {
        path /= part;
        ::mkdir(path.c_str(), 0700);
    }
}

} // namespace

LocalRunFiles LocalRunFilesFor(std::string_view canonicalFolder, const UserFolders& folders)
{
    LocalRunFiles files;
    if (const std::optional<std::string> socket
        = RunningCopySocketPath(folders.runtime, canonicalFolder, folders.temporary)) {
        files.socket = *socket;
        files.lock = *socket + ".lock";
    }
    const std::filesystem::path stateFolder = StateFolder(folders);
    // With no usable state folder, the socket and lock are still returned and stateFile stays
    // empty.
    if (stateFolder.empty())
        return files;
    MakeFolders(stateFolder);
    files.stateFile = stateFolder / (RunningCopySocketName(canonicalFolder) + ".state");
    return files;
}

} // namespace pebble

#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pebble {

// What belongs to one computer's run on a data folder. A sync engine carries
// the data folder to the user's other computers, so none of this lives
// there: another computer's lock or state must never count here, nor ours
// cause sync traffic every minute. Each is named after the data folder, as
// the socket is (see RunningCopySocketName), so that copies on different
// folders never meet.
struct LocalRunFiles {
    // The running copy's socket, and beside it "<socket>.lock", which one copy
    // at a time holds; both empty when no private folder will do (see
    // RunningCopySocketPath).
    std::string socket;
    std::string lock;
    // The reminders' state and the conflict copies told of (see
    // ReminderStateFile): "pebbleJOURNAL/<socket's name>.state" in the
    // user's state folder.
    std::filesystem::path stateFile;

    bool operator==(const LocalRunFiles&) const = default;
};

// The user's folders, as the environment names them.
struct UserFolders {
    std::string runtime;   // XDG_RUNTIME_DIR
    std::string stateHome; // XDG_STATE_HOME
    std::string home;      // HOME
    std::string temporary = "/tmp";
};

// The files of a run on `canonicalFolder`. The state folder is XDG_STATE_HOME
// when it is an absolute path, else ~/.local/state, else, with no home
// either, the folder of the socket's own fallback (see OwnTemporaryFolder);
// what is missing of it is made 0700.
LocalRunFiles LocalRunFilesFor(std::string_view canonicalFolder, const UserFolders& folders);

} // namespace pebble

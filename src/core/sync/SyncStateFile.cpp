/*
 * Loads the sync state as Sync.state plus whatever steps Sync.journal holds, saves the state
 * whole, and while a sync runs appends each step's line to the journal, flushed to disk.
 */
#include "core/sync/SyncStateFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "core/common/Error.h"
#include "core/store/TextLines.h"
#include "core/store/WholeFiles.h"
#include "core/sync/SyncSettings.h"

namespace pebble {

namespace {

std::string ReadIfThere(const std::filesystem::path& file, bool& unreadable)
{
    try {
        return ReadWholeFile(file);
    } catch (const Error& error) {
        // A missing file is no error and leaves the flag untouched; any other read error sets it.
        unreadable = error.Kind() != ErrorNumber::FileNotFound;
        return {};
    }
}

Error WriteError()
{
    return Error(errno == EACCES || errno == EPERM ? ErrorNumber::PermissionDenied : ErrorNumber::PathFileAccess,
        std::string("the sync journal cannot be written"));
}

} // namespace

LoadedSyncState LoadSyncState(const std::filesystem::path& folder)
{
    LoadedSyncState loaded;
    const std::string text = ReadIfThere(folder / SyncStateFileName, loaded.unreadable);
    // A missing or empty state file gives an empty state; a text that does not parse marks the
    // state unreadable, and no journal is applied to it.
    if (!text.empty()) {
        std::optional<SyncState> state = ReadSyncState(text);
        loaded.unreadable = !state;
        if (state)
            loaded.state = std::move(*state);
    }
    if (loaded.unreadable)
        return loaded;
    bool journalUnreadable = false;
    const std::string journal = ReadIfThere(folder / SyncJournalFileName, journalUnreadable);
    // Journal lines apply in order, and the first that does not parse ends the replay; an
    // unreadable journal reads as empty.
    for (TextLines lines(journal); !lines.AtEnd();)
        if (!ApplyStateLine(loaded.state, lines.Next()))
            break;
    return loaded;
}

void SaveSyncState(const std::filesystem::path& folder, const SyncState& state)
{
    // The state is written before the journal goes, so a crash between the two replays lines
    // already in the state, which sets the same statuses again.
    ReplaceWholeFile(folder / SyncStateFileName, SyncStateText(state));
    std::error_code ignored;
    std::filesystem::remove(folder / SyncJournalFileName, ignored);
}

FileSyncJournal::FileSyncJournal(const std::filesystem::path& folder)
    : descriptor_(::open((folder / SyncJournalFileName).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600))
{
    if (descriptor_ < 0)
        throw WriteError();
}

FileSyncJournal::~FileSyncJournal()
{
    ::close(descriptor_);
}

void FileSyncJournal::Record(const std::string& line)
{
    if (::write(descriptor_, line.data(), line.size()) != static_cast<ssize_t>(line.size()) || ::fdatasync(descriptor_) != 0)
        throw WriteError();
}

} // namespace pebble

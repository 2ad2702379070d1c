#pragma once

#include <filesystem>

#include "core/sync/SyncEngine.h"
#include "core/sync/SyncStatus.h"

namespace pebble {

struct LoadedSyncState {
    SyncState state;
    // The state file was there but could not be read: the sync then goes on
    // without history, which deletes nothing and keeps both versions of
    // what differs, rather than stopping for good.
    bool unreadable = false;
};

// Sync.state, with the steps of an unfinished sync from Sync.journal
// applied to it, up to a line cut short by a crash.
LoadedSyncState LoadSyncState(const std::filesystem::path& folder);

// Writes Sync.state whole, then lets the journal go. Raises the store's Error.
void SaveSyncState(const std::filesystem::path& folder, const SyncState& state);

// Appends each step to Sync.journal and to the disk before the next step.
// Raises the store's Error when it cannot.
class FileSyncJournal final : public SyncJournal {
public:
    explicit FileSyncJournal(const std::filesystem::path& folder);
    ~FileSyncJournal() override;
    FileSyncJournal(const FileSyncJournal&) = delete;
    FileSyncJournal& operator=(const FileSyncJournal&) = delete;

    void Record(const std::string& line) override;

private:
    int descriptor_ = -1;
};

} // namespace pebble

#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace pebble {

// What both sides held of one item at the last sync that reached it.
struct SyncStatus {
    // The item's identity, the same on both sides.
    std::string identity;
    // Where it lives on the server, and the ETag it had there.
    std::string href;
    std::string etag;
    // ContentHash of each side's content then.
    std::uint64_t localHash = 0;
    std::uint64_t remoteHash = 0;

    bool operator==(const SyncStatus&) const = default;
};

struct SyncState {
    // The server's sync-collection token after the last sync; empty for none.
    std::string syncToken;
    // By identity.
    std::map<std::string, SyncStatus> items;

    bool operator==(const SyncState&) const = default;
};

// One line of the state file or of the journal of unfinished work: a status
// as it now stands, or an identity whose status is gone, its fields
// separated by tabs and escaped as EscapedField does.
std::string StatusLine(const SyncStatus& status);
std::string ForgottenLine(std::string_view identity);
std::string TokenLine(std::string_view token);

// Applies one such line to the state; false when it is none.
bool ApplyStateLine(SyncState& state, std::string_view line);

// The state file's text, its first line naming the format.
std::string SyncStateText(const SyncState& state);
// Nothing when the text is not a state file.
std::optional<SyncState> ReadSyncState(std::string_view text);

} // namespace pebble

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/sync/SyncStatus.h"

namespace pebble {

// An item of the appointments, as the sync sees it: its identity and its
// content in the one form both sides are compared in.
struct LocalItem {
    std::string identity;
    std::string content;
};

// An item of the calendar on the server. Its content, in the same form as
// a local item's, is needed only when its ETag differs from its status's.
struct RemoteItem {
    std::string identity;
    std::string href;
    std::string etag;
    std::string content;
};

enum class SyncAction {
    Nothing,     // both sides agree (the status is brought up to date)
    Send,        // the local item goes to the server, as a change or new
    Receive,     // the server's item replaces or becomes the local one
    DeleteHere,  // removed on the server, unchanged here: removed here
    DeleteThere, // removed here, unchanged on the server: removed there
    Conflict,    // changed differently on both sides: both versions are kept
};

std::uint64_t ContentHash(std::string_view content);

// The three-way comparison of one identity: its status from the last sync
// (nullptr when it has none) against what each side holds now (nullptr
// when that side has no such item). A side changed when its content differs
// from the status's; the server's also only when its ETag moved. An item
// removed on one side and changed on the other comes back with the change.
SyncAction Decide(const SyncStatus* status, const LocalItem* local, const RemoteItem* remote);

} // namespace pebble

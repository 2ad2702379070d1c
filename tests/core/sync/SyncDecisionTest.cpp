/*
 * Checks Decide against a table of cases. Each row gives what the last sync stored for one
 * identity, what each side holds now and the action expected. The rows cover items new, unchanged,
 * changed or deleted on either side or on both.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/sync/SyncDecision.h"

namespace pebble {
namespace {

// One identity as the last sync left it ("base", with ETag "e1") against
// what each side holds now; nothing for no item.
struct Row {
    const char* what;
    // Content at the last sync. It is empty when the identity was never synced, and then no status
    // is built.
    std::optional<std::string> base;
    std::optional<std::string> local;
    // The server's content and ETag.
    std::optional<std::pair<std::string, std::string>> remote;
    SyncAction action;
};

TEST(SyncDecision, FollowsTheTable)
{
    using Remote = std::pair<std::string, std::string>;
    // Where the remote ETag is still e1, its content is left empty: a matching ETag counts as
    // unchanged, so the content is not looked at. A new ETag over the base content, as in "a new
    // ETag, the same content", still means nothing to do.
    const Row rows[] = {
        { "new here", {}, "a", {}, SyncAction::Send },
        { "new there", {}, {}, Remote { "a", "e9" }, SyncAction::Receive },
        { "new on both alike", {}, "a", Remote { "a", "e9" }, SyncAction::Nothing },
        { "new on both, differing", {}, "a", Remote { "b", "e9" }, SyncAction::Conflict },
        { "unchanged", "a", "a", Remote { "", "e1" }, SyncAction::Nothing },
        { "changed here", "a", "b", Remote { "", "e1" }, SyncAction::Send },
        { "changed there", "a", "a", Remote { "b", "e2" }, SyncAction::Receive },
        { "a new ETag, the same content", "a", "a", Remote { "a", "e2" }, SyncAction::Nothing },
        { "changed alike on both", "a", "b", Remote { "b", "e2" }, SyncAction::Nothing },
        { "changed differently on both", "a", "b", Remote { "c", "e2" }, SyncAction::Conflict },
        { "deleted here", "a", {}, Remote { "", "e1" }, SyncAction::DeleteThere },
        { "deleted there", "a", "a", {}, SyncAction::DeleteHere },
        { "deleted here, changed there", "a", {}, Remote { "b", "e2" }, SyncAction::Receive },
        { "deleted there, changed here", "a", "b", {}, SyncAction::Send },
        { "deleted on both", "a", {}, {}, SyncAction::Nothing },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::optional<SyncStatus> status;
        if (row.base)
            status = SyncStatus { "id", "/cal/id.ics", "e1", ContentHash(*row.base), ContentHash(*row.base) };
        std::optional<LocalItem> local;
        if (row.local)
            local = LocalItem { "id", *row.local };
        std::optional<RemoteItem> remote;
        if (row.remote)
            remote = RemoteItem { "id", "/cal/id.ics", row.remote->second, row.remote->first };
        // Absence on any side is passed as a null pointer.
        EXPECT_EQ(Decide(status ? &*status : nullptr, local ? &*local : nullptr, remote ? &*remote : nullptr), row.action);
    }
}

} // namespace
} // namespace pebble

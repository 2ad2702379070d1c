/*
 * Decides one identity's sync action from its status at the last sync and what each side holds
 * now, comparing contents through a stable 64-bit hash of the shared content form.
 */
#include "core/sync/SyncDecision.h"

#include "core/common/StableHash.h"

namespace pebble {

std::uint64_t ContentHash(std::string_view content)
{
    return StableHash(content);
}

SyncAction Decide(const SyncStatus* status, const LocalItem* local, const RemoteItem* remote)
{
    // With no history nothing can be deleted: an item found on one side only is copied to the
    // other.
    if (status == nullptr) {
        if (local != nullptr && remote != nullptr)
            return local->content == remote->content ? SyncAction::Nothing : SyncAction::Conflict;
        if (local != nullptr)
            return SyncAction::Send;
        return remote != nullptr ? SyncAction::Receive : SyncAction::Nothing;
    }
    const bool localChanged = local != nullptr && ContentHash(local->content) != status->localHash;
    // A server item counts as changed only when its ETag moved and its content hash also differs,
    // so a rewrite that leaves the content as it was is no change.
    const bool remoteChanged
        = remote != nullptr && remote->etag != status->etag && ContentHash(remote->content) != status->remoteHash;
    if (local == nullptr && remote == nullptr)
        return SyncAction::Nothing;
    if (local == nullptr)
        return remoteChanged ? SyncAction::Receive : SyncAction::DeleteThere;
    if (remote == nullptr)
        return localChanged ? SyncAction::Send : SyncAction::DeleteHere;
    if (localChanged && remoteChanged)
        return local->content == remote->content ? SyncAction::Nothing : SyncAction::Conflict;
    if (localChanged)
        return SyncAction::Send;
    return remoteChanged ? SyncAction::Receive : SyncAction::Nothing;
}

} // namespace pebble

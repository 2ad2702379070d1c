/*
 * Plans one step per identity from the two sides' item lists and the saved state, then carries the
 * steps out in identity order. Decide chooses each action. RunSync checks the delete brake, then a
 * StepRunner writes to the sides and records each new or forgotten status, first in the journal
 * and then in the state. A step that raises SyncStepWaits is counted and skipped; any other
 * exception ends the run at that step.
 */
#include "core/sync/SyncEngine.h"

#include <map>
#include <set>

#include "core/common/StableHash.h"

namespace pebble {

namespace {

// Keys are views into the items' own identity strings, so the vector must outlive the map; on a
// duplicate identity, emplace keeps the first item.
template <typename Item>
std::map<std::string_view, const Item*> ByIdentity(const std::vector<Item>& items)
{
    std::map<std::string_view, const Item*> byIdentity;
    for (const Item& item : items)
        byIdentity.emplace(item.identity, &item);
    return byIdentity;
}

template <typename Item>
const Item* Find(const std::map<std::string_view, const Item*>& items, std::string_view identity)
{
    const auto found = items.find(identity);
    return found != items.end() ? found->second : nullptr;
}

const SyncStatus* FindStatus(const SyncState& state, const std::string& identity)
{
    const auto found = state.items.find(identity);
    return found != state.items.end() ? &found->second : nullptr;
}

class StepRunner {
public:
    StepRunner(SyncState& state, SyncLocalSide& localSide, SyncRemoteSide& remoteSide, SyncJournal& journal)
        : state_(state), localSide_(localSide), remoteSide_(remoteSide), journal_(journal)
    {
    }

    // The journal line is written before the state changes, so a journal that cannot be written
    // leaves the state in memory as it was.
    void Keep(SyncStatus status)
    {
        journal_.Record(StatusLine(status));
        const std::string identity = status.identity;
        state_.items[identity] = std::move(status);
    }

    // Only an identity the state held leaves a line in the journal; forgetting an unknown one
    // writes nothing.
    void Forget(const std::string& identity)
    {
        if (state_.items.erase(identity) > 0)
            journal_.Record(ForgottenLine(identity));
    }

    // Both sides hold the same: the status is brought up to date where it is
    // not. The server's content is there whenever its ETag moved.
    void Agree(const LocalItem& local, const RemoteItem& remote)
    {
        const auto known = state_.items.find(local.identity);
        const std::uint64_t localHash = ContentHash(local.content);
        // Nothing is written when the status already names this href, ETag and local content;
        // otherwise the status takes both present hashes.
        if (known != state_.items.end() && known->second.href == remote.href && known->second.etag == remote.etag
            && known->second.localHash == localHash)
            return;
        Keep({ local.identity, remote.href, remote.etag, localHash, ContentHash(remote.content) });
    }

    // After a send both sides hold the local content, so both hashes are the local one; the ETag
    // comes from the server's reply to the write.
    void Send(const LocalItem& local, const RemoteItem* remote)
    {
        const std::uint64_t hash = ContentHash(local.content);
        if (remote != nullptr) {
            const std::string etag = remoteSide_.Change(remote->href, remote->etag, local);
            Keep({ local.identity, remote->href, etag, hash, hash });
        } else {
            SyncRemoteSide::Written written = remoteSide_.Create(local);
            Keep({ local.identity, std::move(written.href), std::move(written.etag), hash, hash });
        }
    }

    // The status is kept only after the local store succeeded, so a failed store records nothing.
    void Receive(const RemoteItem& remote)
    {
        localSide_.Store({ remote.identity, remote.content });
        const std::uint64_t hash = ContentHash(remote.content);
        Keep({ remote.identity, remote.href, remote.etag, hash, hash });
    }

    // The local version is stored as its copy first: a sync cut short before
    // the server's version took the identity finds the same conflict again
    // and makes the same copy, over the first.
    void KeepBoth(const LocalItem& local, const RemoteItem& remote)
    {
        const LocalItem copy { ConflictCopyIdentity(local.identity, local.content), local.content };
        localSide_.Store(copy);
        Receive(remote);
        Send(copy, nullptr);
    }

private:
    SyncState& state_;
    SyncLocalSide& localSide_;
    SyncRemoteSide& remoteSide_;
    SyncJournal& journal_;
};

} // namespace

SyncPlan PlanSync(const SyncState& state, const std::vector<LocalItem>& local, const std::vector<RemoteItem>& remote)
{
    const auto locals = ByIdentity(local);
    const auto remotes = ByIdentity(remote);
    // An ordered set joins the three sources without duplicates and gives the steps a fixed order
    // by identity.
    std::set<std::string_view> identities;
    for (const auto& [identity, item] : locals)
        identities.insert(identity);
    for (const auto& [identity, item] : remotes)
        identities.insert(identity);
    for (const auto& [identity, status] : state.items)
        identities.insert(identity);

    SyncPlan plan;
    plan.localCount = locals.size();
    plan.remoteCount = remotes.size();
    for (const std::string_view identity : identities) {
        const std::string key(identity);
        const SyncAction action = Decide(FindStatus(state, key), Find(locals, identity), Find(remotes, identity));
        plan.deletesHere += action == SyncAction::DeleteHere ? 1 : 0;
        plan.deletesThere += action == SyncAction::DeleteThere ? 1 : 0;
        plan.steps.push_back({ key, action });
    }
    return plan;
}

bool BrakeHolds(const SyncPlan& plan)
{
    // For example, 6 deletes among 20 items hold the brake (30 > 20), 6 among 40 do not (30 < 40),
    // and 5 never do, whatever the count.
    const auto tooMany = [](std::size_t deletes, std::size_t count) { return deletes > 5 && deletes * 5 > count; };
    return tooMany(plan.deletesHere, plan.localCount) || tooMany(plan.deletesThere, plan.remoteCount);
}

std::string ConflictCopyIdentity(std::string_view identity, std::string_view localContent)
{
    // The suffix is the hash of the local content, so the same conflict always gives the same copy
    // identity, and a different local version gives another.
    return std::string(identity) + "-conflict-" + StableHashText(ContentHash(localContent));
}

SyncOutcome RunSync(SyncState& state, const std::vector<LocalItem>& local, const std::vector<RemoteItem>& remote,
    SyncLocalSide& localSide, SyncRemoteSide& remoteSide, SyncJournal& journal, bool pastTheBrake)
{
    SyncOutcome outcome;
    const SyncPlan plan = PlanSync(state, local, remote);
    if (!pastTheBrake && BrakeHolds(plan)) {
        outcome.braked = true;
        return outcome;
    }
    const auto locals = ByIdentity(local);
    const auto remotes = ByIdentity(remote);
    StepRunner run(state, localSide, remoteSide, journal);
    for (const SyncStep& step : plan.steps) {
        const LocalItem* here = Find(locals, step.identity);
        const RemoteItem* there = Find(remotes, step.identity);
        try {
            switch (step.action) {
            case SyncAction::Nothing:
                // Decide returns Nothing only with both sides present, or with neither: in that
                // case the identity is known only to the state and is dropped from it.
                if (here != nullptr && there != nullptr)
                    run.Agree(*here, *there);
                else if (here == nullptr && there == nullptr)
                    run.Forget(step.identity);
                break;
            case SyncAction::Send:
                run.Send(*here, there);
                ++outcome.sent;
                break;
            case SyncAction::Receive:
                run.Receive(*there);
                ++outcome.received;
                break;
            case SyncAction::DeleteHere:
                localSide.Remove(step.identity);
                run.Forget(step.identity);
                ++outcome.deletedHere;
                break;
            case SyncAction::DeleteThere: {
                // DeleteThere comes only for an identity that has a status, so at finds it; the
                // removal is conditional on the ETag last recorded.
                const SyncStatus& known = state.items.at(step.identity);
                remoteSide.Remove(known.href, known.etag);
                run.Forget(step.identity);
                ++outcome.deletedThere;
                break;
            }
            case SyncAction::Conflict:
                run.KeepBoth(*here, *there);
                ++outcome.conflicts;
                break;
            }
        } catch (const SyncStepWaits&) {
            ++outcome.leftForLater;
        }
    }
    return outcome;
}

} // namespace pebble

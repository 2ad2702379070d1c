#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "core/sync/SyncDecision.h"
#include "core/sync/SyncStatus.h"

namespace pebble {

// The appointments' side, as the engine changes it.
class SyncLocalSide {
public:
    virtual ~SyncLocalSide() = default;
    // Creates the item of that identity, or replaces its content.
    virtual void Store(const LocalItem& item) = 0;
    virtual void Remove(const std::string& identity) = 0;
};

// Raised by either side when a step cannot be done now and waits for the
// next sync: nothing of it is recorded.
class SyncStepWaits : public std::exception {
public:
    const char* what() const noexcept override { return "the step waits for the next sync"; }
};

// Raised by the server's side when an item changed there after it was
// listed, or a new item's name is taken (412): the next sync sees the change.
class SyncRemoteChanged : public SyncStepWaits {
public:
    const char* what() const noexcept override { return "the item changed on the server meanwhile"; }
};

// Raised by the appointments' side when their file could not be saved: the
// sync stops, and the next one takes up again.
class SyncLocalFailed : public std::exception {
public:
    const char* what() const noexcept override { return "the appointments could not be saved"; }
};

// The server's side, as the engine changes it; every write is conditional.
class SyncRemoteSide {
public:
    struct Written {
        std::string href;
        std::string etag;
    };

    virtual ~SyncRemoteSide() = default;
    virtual Written Create(const LocalItem& item) = 0;
    // The new ETag of the item at href, changed only if its ETag is still `etag`.
    virtual std::string Change(const std::string& href, const std::string& etag, const LocalItem& item) = 0;
    virtual void Remove(const std::string& href, const std::string& etag) = 0;
};

// Where each step's new status goes the moment the step is done (the
// journal of unfinished work), so that a sync cut short resumes from there.
class SyncJournal {
public:
    virtual ~SyncJournal() = default;
    virtual void Record(const std::string& line) = 0;
};

struct SyncStep {
    std::string identity;
    SyncAction action = SyncAction::Nothing;
};

struct SyncPlan {
    // Every identity either side or the state knows, with its action.
    std::vector<SyncStep> steps;
    std::size_t localCount = 0;
    std::size_t remoteCount = 0;
    std::size_t deletesHere = 0;
    std::size_t deletesThere = 0;
};

// The action for each identity. `remote` lists every item on the server.
SyncPlan PlanSync(const SyncState& state, const std::vector<LocalItem>& local, const std::vector<RemoteItem>& remote);

// The brake: a plan that would delete more than a fifth of the items on
// either side, and more than five, is not carried out. A failed read that
// looks like an empty side must not empty the other.
bool BrakeHolds(const SyncPlan& plan);

// The identity of the copy a conflict keeps of the local version: the same
// for the same conflict, so that a sync cut short and run again makes no
// second copy.
std::string ConflictCopyIdentity(std::string_view identity, std::string_view localContent);

struct SyncOutcome {
    bool braked = false;
    std::size_t sent = 0;
    std::size_t received = 0;
    std::size_t deletedHere = 0;
    std::size_t deletedThere = 0;
    std::size_t conflicts = 0;
    // Steps that met a change on the server made meanwhile, or could not be stored here.
    std::size_t leftForLater = 0;
};

// Plans, checks the brake (unless `pastTheBrake`) and carries the plan out,
// keeping `state` and the journal up to date after each step. Nothing is
// changed when the brake holds. A conflict keeps the server's version under the identity and the
// local one as a new item on both sides.
SyncOutcome RunSync(SyncState& state, const std::vector<LocalItem>& local, const std::vector<RemoteItem>& remote,
    SyncLocalSide& localSide, SyncRemoteSide& remoteSide, SyncJournal& journal, bool pastTheBrake = false);

} // namespace pebble

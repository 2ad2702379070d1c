#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "caldav/CalDavClient.h"
#include "core/sync/SyncEngine.h"

namespace pebble {

// How the server's iCalendar bodies and the engine's items meet.
struct ItemFormat {
    // The identity and content a body holds; nothing for a body that holds
    // no item to sync (another kind of component, or one that cannot be read).
    std::function<std::optional<LocalItem>(const std::string& body)> read;
    // The body an item is stored as; a change is handed the server's present
    // body, to keep what the item does not say.
    std::function<std::string(const LocalItem& item, const std::string* serverBody)> write;
};

struct RemoteListing {
    // Every item of the calendar; those whose ETag the state knows come from
    // the state, without content, the others fetched and read.
    std::vector<RemoteItem> items;
    // The token to keep once the sync is done; empty without sync-collection.
    std::string syncToken;
};

// The calendar's items for the engine: by sync-collection from the state's
// token where the calendar offers it (everything when the server forgot
// it), else by a full ETag listing; bodies only for what changed.
RemoteListing ListRemote(
    CalDavClient& client, const CalendarCollection& calendar, const SyncState& state, const ItemFormat& format);

// The engine's writes as conditional requests: a new item under a name made
// from its identity with If-None-Match, a change with If-Match over the body
// fetched just before, a removal with If-Match. A write that meets a change made meanwhile (412) raises
// SyncRemoteChanged; any other failure the client's DavError.
class CalDavRemoteSide final : public SyncRemoteSide {
public:
    CalDavRemoteSide(CalDavClient& client, const CalendarCollection& calendar, const ItemFormat& format);

    Written Create(const LocalItem& item) override;
    std::string Change(const std::string& href, const std::string& etag, const LocalItem& item) override;
    void Remove(const std::string& href, const std::string& etag) override;

private:
    // The ETag the server gave, or fetched when it gave none or a weak one.
    std::string EtagAfterWrite(const std::string& href, std::string etag);

    CalDavClient& client_;
    const CalendarCollection& calendar_;
    const ItemFormat& format_;
};

// The member name for an identity: letters, digits, "-", "_" and "." as
// they are, everything else percent-encoded, and ".ics".
std::string MemberName(const std::string& identity);

} // namespace pebble

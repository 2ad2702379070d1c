/*
 * Turns CalDAV answers into the listing the sync engine reads, and the engine's writes into
 * conditional requests. ListRemote builds one href-to-ETag map, either from a sync-collection
 * delta laid over the state's known members or from a full ETag listing. It reuses the state's
 * entry wherever the ETag is unchanged and fetches bodies only for the rest. CalDavRemoteSide
 * routes each write through Conditionally, so a 412 surfaces as SyncRemoteChanged, and fetches the
 * ETag when Put returns an empty one.
 */
#include "caldav/CalDavRemote.h"

#include <map>

#include "caldav/DavError.h"

namespace pebble {

namespace {

// Returns what the write returns; a DavError of kind Changed becomes SyncRemoteChanged, and any
// other DavError is rethrown as it was.
template <typename Write>
auto Conditionally(Write write)
{
    try {
        return write();
    } catch (const DavError& error) {
        if (error.Failure() == DavFailure::Changed)
            throw SyncRemoteChanged();
        throw;
    }
}

} // namespace

std::string MemberName(const std::string& identity)
{
    std::string name;
    for (const char character : identity) {
        const bool plain = (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z')
            || (character >= '0' && character <= '9') || character == '-' || character == '_' || character == '.';
        if (plain) {
            name += character;
        } else {
            constexpr const char* digits = "0123456789ABCDEF";
            name += '%';
            // The byte is cast to unsigned char so that UTF-8 bytes index the table as 0 to 255;
            // "a@b" gives "a%40b.ics".
            name += digits[static_cast<unsigned char>(character) >> 4];
            name += digits[static_cast<unsigned char>(character) & 15];
        }
    }
    return name + ".ics";
}

RemoteListing ListRemote(
    CalDavClient& client, const CalendarCollection& calendar, const SyncState& state, const ItemFormat& format)
{
    RemoteListing listing;
    std::map<std::string, std::string> members;
    if (calendar.offersSyncCollection) {
        CollectionChanges changes = client.ChangesSince(calendar.url, state.syncToken);
        // A partial delta names only what changed, so the state's known members are the base; when
        // whole is set, the changed list alone is the collection.
        if (!changes.whole)
            for (const auto& [identity, status] : state.items)
                members[status.href] = status.etag;
        // Removals are applied before changes, so an href that is both removed and changed stays
        // present.
        for (const std::string& removed : changes.removed)
            members.erase(removed);
        for (auto& [href, etag] : changes.changed)
            members[href] = std::move(etag);
        listing.syncToken = std::move(changes.newToken);
    } else {
        EtagListing etags = client.ListEtags(calendar.url);
        members.insert(etags.begin(), etags.end());
    }

    // The keys are views into the hrefs held by state.items, which outlives this map; emplace
    // keeps the first status when an href repeats.
    std::map<std::string_view, const SyncStatus*> byHref;
    for (const auto& [identity, status] : state.items)
        byHref.emplace(status.href, &status);
    std::vector<std::string> changed;
    for (const auto& [href, etag] : members) {
        const auto known = byHref.find(href);
        if (known != byHref.end() && known->second->etag == etag)
            listing.items.push_back({ known->second->identity, href, etag, {} });
        else
            changed.push_back(href);
    }
    // A member that Fetch no longer finds, or whose body format.read rejects, is left out of the
    // listing.
    for (CalendarItem& fetched : client.Fetch(calendar.url, changed))
        if (std::optional<LocalItem> item = format.read(fetched.body))
            listing.items.push_back(
                { std::move(item->identity), std::move(fetched.href), std::move(fetched.etag), std::move(item->content) });
    return listing;
}

CalDavRemoteSide::CalDavRemoteSide(CalDavClient& client, const CalendarCollection& calendar, const ItemFormat& format)
    : client_(client), calendar_(calendar), format_(format)
{
}

std::string CalDavRemoteSide::EtagAfterWrite(const std::string& href, std::string etag)
{
    if (!etag.empty())
        return etag;
    const std::vector<CalendarItem> stored = client_.Fetch(calendar_.url, { href });
    return stored.empty() ? std::string() : stored.front().etag;
}

SyncRemoteSide::Written CalDavRemoteSide::Create(const LocalItem& item)
{
    // A path "/cal" and the identity "x@y" give "/cal/x%40y.ics"; a path already ending in "/"
    // gets no second slash.
    const std::string href
        = calendar_.url.path + (calendar_.url.path.ends_with('/') ? "" : "/") + MemberName(item.identity);
    const std::string etag
        = Conditionally([&] { return client_.Put(calendar_.url, href, format_.write(item, nullptr), std::nullopt); });
    return { href, EtagAfterWrite(href, etag) };
}

std::string CalDavRemoteSide::Change(const std::string& href, const std::string& etag, const LocalItem& item)
{
    // The present body is fetched first so that format_.write can keep what the item does not say;
    // a stale listing then fails before any PUT is sent.
    const std::vector<CalendarItem> present = client_.Fetch(calendar_.url, { href });
    // Gone or changed since the listing: the next sync sees it.
    if (present.empty() || present.front().etag != etag)
        throw SyncRemoteChanged();
    const std::string body = format_.write(item, &present.front().body);
    // The member can still change between that fetch and this PUT; If-Match then fails with 412,
    // which Conditionally raises as SyncRemoteChanged.
    const std::string changed = Conditionally([&] { return client_.Put(calendar_.url, href, body, etag); });
    return EtagAfterWrite(href, changed);
}

void CalDavRemoteSide::Remove(const std::string& href, const std::string& etag)
{
    Conditionally([&] { client_.Remove(calendar_.url, href, etag); });
}

} // namespace pebble

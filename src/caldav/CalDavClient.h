#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "caldav/DavUrl.h"
#include "caldav/HttpTransport.h"

namespace pebble {

// A calendar collection found on the server.
struct CalendarCollection {
    DavUrl url;
    std::string displayName;
    bool offersSyncCollection = false;
};

// A calendar item on the server: its href (a path, as the server writes it)
// and ETag.
using EtagListing = std::map<std::string, std::string>;

struct CollectionChanges {
    // Whether `changed` lists every member (no token, or the server forgot
    // it): a member not listed is then gone, whatever `removed` says.
    bool whole = false;
    // Members added or changed since the token, with their ETags.
    EtagListing changed;
    // Members removed since the token.
    std::vector<std::string> removed;
    std::string newToken;
};

struct CalendarItem {
    std::string href;
    std::string etag;
    std::string body;
};

// The CalDAV requests the program makes, each raising DavError with a line
// for the user when the server cannot be reached, refuses the login, is no
// CalDAV server, or refuses the request.
class CalDavClient {
public:
    CalDavClient(std::string user, std::string password);

    // The calendars of the account `start` leads to: `start` itself when it is
    // a calendar collection; else through /.well-known/caldav (for a bare
    // server address), the current user's principal and its calendar home.
    // Only calendars that can hold events.
    std::vector<CalendarCollection> FindCalendars(const DavUrl& start);

    // Every member with its ETag, by a Depth 1 PROPFIND.
    EtagListing ListEtags(const DavUrl& calendar);
    // What changed since `token` (everything for an empty one) by
    // sync-collection, its answer asked for again while the server cuts it
    // short. A token the server no longer knows gives everything, whole.
    CollectionChanges ChangesSince(const DavUrl& calendar, const std::string& token);
    // The bodies of these members with their ETags; one missing meanwhile is left out.
    std::vector<CalendarItem> Fetch(const DavUrl& calendar, const std::vector<std::string>& hrefs);
    // Stores a new member under a name that must be free (If-None-Match: *),
    // or changes one whose ETag is still `etag` (If-Match); Changed when it
    // is not. The new ETag, empty when the server gives none or a weak one.
    std::string Put(const DavUrl& calendar, const std::string& href, const std::string& body,
        const std::optional<std::string>& etag);
    // Removes a member whose ETag is still `etag`; Changed when it is not.
    // One gone already counts as removed.
    void Remove(const DavUrl& calendar, const std::string& href, const std::string& etag);

private:
    HttpReply Request(const std::string& method, const DavUrl& url, std::vector<std::string> headers, std::string body);
    // A PROPFIND's answer, redirects followed; `url` becomes the address that answered.
    HttpReply Propfind(DavUrl& url, int depth, const std::string& properties);
    CollectionChanges AskChanges(const DavUrl& calendar, const std::string& token);

    HttpTransport transport_;
    std::string user_;
};

} // namespace pebble

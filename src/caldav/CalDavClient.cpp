/*
 * Speaks CalDAV over the transport. Every call goes through Request, which turns a 401 into a
 * login failure, and answers are read as WebDAV multi-status. FindCalendars walks from a start
 * address to the calendar collections, through the well-known address, the principal and the
 * calendar home as needed. ListEtags and ChangesSince report which items exist or changed, and
 * Fetch downloads their bodies in batches. Put and Remove send ETag preconditions, so a change
 * made on the server in the meantime comes back as DavFailure::Changed instead of being
 * overwritten.
 */
#include "caldav/CalDavClient.h"

#include <algorithm>

#include "caldav/DavError.h"
#include "caldav/Multistatus.h"

namespace pebble {

namespace {

constexpr const char* XmlHeader = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
constexpr const char* XmlType = "Content-Type: application/xml; charset=utf-8";

// Enough for any server's chain of redirects to its calendars.
constexpr int MostRedirects = 5;
// The bodies asked for in one calendar-multiget.
constexpr std::size_t FetchBatch = 200;

bool IsRedirect(int status)
{
    // These are the five redirect statuses that carry a new location; 304 is not among them.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool Succeeded(int status)
{
    // Any 2xx counts; for example both 201 and 204 after a PUT are success.
    return status >= 200 && status < 300;
}

DavError RefusedBy(const std::string& method, const DavUrl& url, int status)
{
    return DavError(DavFailure::Refused,
        "the server at " + url.authority + " refuses " + method + " " + url.path + " with status " + std::to_string(status));
}

Multistatus MultistatusOf(const HttpReply& reply, const DavUrl& url)
{
    // Only a 207 is parsed. Any other status, or a 207 whose body cannot be read, becomes
    // NotCalDav with the status in the message; an HTML page with 200 gives "(it answers with
    // status 200)".
    std::optional<Multistatus> answer = reply.status == 207 ? ReadMultistatus(reply.body) : std::nullopt;
    if (!answer)
        throw DavError(DavFailure::NotCalDav, url.Text() + " is no CalDAV server (it answers with status "
                + std::to_string(reply.status) + (reply.status == 207 ? " but no readable multi-status" : "") + ")");
    return std::move(*answer);
}

// The answer's member for the collection itself, or its first.
const DavResponse* SelfIn(const Multistatus& answer, const DavUrl& url)
{
    // Hrefs are resolved against the request's address before comparing, since a server may answer
    // with relative or absolute hrefs.
    for (const DavResponse& response : answer.responses)
        if (SameCollectionPath(url.Resolve(response.href).path, url.path))
            return &response;
    // The result is null only when the answer has no members at all.
    return answer.responses.empty() ? nullptr : &answer.responses.front();
}

bool HoldsEvents(const DavResponse& response)
{
    const std::vector<std::string> components = response.CalendarComponents();
    // A calendar that does not list its component set is taken to hold events.
    return components.empty() || std::ranges::find(components, "VEVENT") != components.end();
}

CalendarCollection CollectionOf(const DavResponse& response, const DavUrl& url)
{
    return { url, response.Text(DavNamespace, "displayname"), response.SupportsReport(DavNamespace, "sync-collection") };
}

std::string PropertiesRequest(const std::string& properties)
{
    return std::string(XmlHeader) + "<D:propfind xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\"><D:prop>"
        + properties + "</D:prop></D:propfind>";
}

const std::string CollectionProperties = "<D:resourcetype/><D:displayname/><D:current-user-principal/>"
                                         "<D:supported-report-set/><C:calendar-home-set/>"
                                         "<C:supported-calendar-component-set/>";

} // namespace

CalDavClient::CalDavClient(std::string user, std::string password)
    : transport_(user, std::move(password)), user_(std::move(user))
{
}

HttpReply CalDavClient::Request(const std::string& method, const DavUrl& url, std::vector<std::string> headers, std::string body)
{
    HttpReply reply = transport_.Send({ method, url, std::move(headers), std::move(body) });
    // A 401 on any request ends the operation; the message depends on whether a user name was
    // given.
    if (reply.status == 401)
        throw DavError(DavFailure::LoginRefused, user_.empty()
                ? "the server at " + url.authority + " asks for a login; give it with --user"
                : "the server at " + url.authority + " refuses the login of " + user_);
    return reply;
}

HttpReply CalDavClient::Propfind(DavUrl& url, int depth, const std::string& properties)
{
    // url is updated in place, so the caller ends up with the address after the redirects and
    // resolves hrefs against it. At most five redirects are followed; a sixth redirect reply is
    // returned as it is, and MultistatusOf then rejects it.
    for (int redirects = 0;; ++redirects) {
        HttpReply reply = Request("PROPFIND", url, { "Depth: " + std::to_string(depth), XmlType }, PropertiesRequest(properties));
        // A redirect without a Location is also returned as it is.
        if (!IsRedirect(reply.status) || reply.location.empty() || redirects == MostRedirects)
            return reply;
        url = url.Resolve(reply.location);
    }
}

std::vector<CalendarCollection> CalDavClient::FindCalendars(const DavUrl& start)
{
    DavUrl context = start;
    std::optional<HttpReply> reply;
    // A bare server address: the well-known address leads to the account's root.
    if (start.path == "/") {
        DavUrl wellKnown = start;
        wellKnown.path = "/.well-known/caldav";
        HttpReply known = Propfind(wellKnown, 0, CollectionProperties);
        // A well-known address that does not answer 207 is ignored, and the start address is asked
        // instead. One that does answer becomes the context at the address its redirects led to.
        if (known.status == 207) {
            context = wellKnown;
            reply = std::move(known);
        }
    }
    if (!reply)
        reply = Propfind(context, 0, CollectionProperties);
    const Multistatus found = MultistatusOf(*reply, context);
    const DavResponse* self = SelfIn(found, context);
    if (self == nullptr)
        throw DavError(DavFailure::NotCalDav, context.Text() + " is no CalDAV server (its answer names nothing)");
    // A start address that is itself a calendar yields that one calendar and nothing else.
    if (self->IsOfType(CalDavNamespace, "calendar"))
        return { CollectionOf(*self, context) };

    // The home comes from the first answer when it gives one; otherwise it costs one more
    // PROPFIND, on the principal.
    std::string home = self->HrefIn(CalDavNamespace, "calendar-home-set");
    if (home.empty()) {
        const std::string principalHref = self->HrefIn(DavNamespace, "current-user-principal");
        if (principalHref.empty())
            throw DavError(DavFailure::NotCalDav, context.Text() + " is no CalDAV server (it names no calendars and no user)");
        DavUrl principal = context.Resolve(principalHref);
        const Multistatus principalAnswer = MultistatusOf(Propfind(principal, 0, "<C:calendar-home-set/>"), principal);
        const DavResponse* principalSelf = SelfIn(principalAnswer, principal);
        home = principalSelf != nullptr ? principalSelf->HrefIn(CalDavNamespace, "calendar-home-set") : std::string();
        if (home.empty())
            throw DavError(DavFailure::NotCalDav, context.Text() + " is no CalDAV server (the user has no calendar home)");
        // Moving the context to the principal makes a relative home href resolve against the
        // principal's final address.
        context = principal;
    }
    DavUrl homeUrl = context.Resolve(home);
    const Multistatus members = MultistatusOf(Propfind(homeUrl, 1, CollectionProperties), homeUrl);
    std::vector<CalendarCollection> calendars;
    for (const DavResponse& member : members.responses)
        if (member.IsOfType(CalDavNamespace, "calendar") && HoldsEvents(member))
            calendars.push_back(CollectionOf(member, homeUrl.Resolve(member.href)));
    return calendars;
}

EtagListing CalDavClient::ListEtags(const DavUrl& calendar)
{
    DavUrl url = calendar;
    const Multistatus answer = MultistatusOf(Propfind(url, 1, "<D:getetag/><D:resourcetype/>"), url);
    EtagListing listing;
    for (const DavResponse& member : answer.responses) {
        // The collection itself and any sub-collections are skipped. Keys are the hrefs exactly as
        // the server wrote them.
        if (SameCollectionPath(url.Resolve(member.href).path, url.path) || member.IsOfType(DavNamespace, "collection"))
            continue;
        const std::string etag = member.Text(DavNamespace, "getetag");
        // Members without an ETag are left out of the listing.
        if (!etag.empty())
            listing[member.href] = etag;
    }
    return listing;
}

CollectionChanges CalDavClient::ChangesSince(const DavUrl& calendar, const std::string& token)
{
    try {
        return AskChanges(calendar, token);
    } catch (const DavError& error) {
        // A stale token is retried once, with an empty token, which asks for the whole listing. If
        // the empty token itself fails, the error is rethrown, since a retry would only repeat the
        // same request.
        if (error.Failure() != DavFailure::StaleSyncToken || token.empty())
            throw;
    }
    return AskChanges(calendar, {});
}

CollectionChanges CalDavClient::AskChanges(const DavUrl& calendar, const std::string& token)
{
    CollectionChanges changes;
    // whole tells the caller this is a full listing rather than changes since a token.
    changes.whole = token.empty();
    changes.newToken = token;
    for (;;) {
        // Each pass sends the latest token, so a truncated answer continues where it stopped.
        const HttpReply reply = Request("REPORT", calendar, { "Depth: 0", XmlType },
            std::string(XmlHeader) + "<D:sync-collection xmlns:D=\"DAV:\"><D:sync-token>" + XmlEscaped(changes.newToken)
                + "</D:sync-token><D:sync-level>1</D:sync-level><D:prop><D:getetag/></D:prop></D:sync-collection>");
        // The server reports an unknown token as a 403 or 409 whose body names the
        // valid-sync-token condition.
        if ((reply.status == 403 || reply.status == 409) && reply.body.find("valid-sync-token") != std::string::npos)
            throw DavError(DavFailure::StaleSyncToken, "the server no longer knows the calendar's sync token");
        if (reply.status != 207)
            throw RefusedBy("sync-collection", calendar, reply.status);
        const Multistatus answer = MultistatusOf(reply, calendar);
        bool cut = false;
        for (const DavResponse& member : answer.responses) {
            if (SameCollectionPath(calendar.Resolve(member.href).path, calendar.path)) {
                // A 507 on the collection's own entry marks a truncated answer, and one more pass
                // is needed.
                cut = cut || member.status == 507;
                continue;
            }
            if (member.status == 404) {
                // Across passes the latest entry wins. An href changed in the first pass and
                // reported 404 in the second ends up only in removed, and the reverse holds too.
                changes.changed.erase(member.href);
                changes.removed.push_back(member.href);
            } else if (const std::string etag = member.Text(DavNamespace, "getetag"); !etag.empty()) {
                std::erase(changes.removed, member.href);
                changes.changed[member.href] = etag;
            }
        }
        // A 207 answer without a new sync token is treated as a refusal.
        if (answer.syncToken.empty())
            throw RefusedBy("sync-collection", calendar, reply.status);
        const bool moved = answer.syncToken != changes.newToken;
        changes.newToken = answer.syncToken;
        // A truncated answer whose token did not move returns instead of asking the same question
        // forever.
        if (!cut || !moved)
            return changes;
    }
}

std::vector<CalendarItem> CalDavClient::Fetch(const DavUrl& calendar, const std::vector<std::string>& hrefs)
{
    std::vector<CalendarItem> items;
    // Example: 450 hrefs go out as three requests of 200, 200 and 50.
    for (std::size_t first = 0; first < hrefs.size(); first += FetchBatch) {
        std::string request = std::string(XmlHeader)
            + "<C:calendar-multiget xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\">"
              "<D:prop><D:getetag/><C:calendar-data/></D:prop>";
        for (std::size_t i = first; i < std::min(hrefs.size(), first + FetchBatch); ++i)
            request += "<D:href>" + XmlEscaped(hrefs[i]) + "</D:href>";
        request += "</C:calendar-multiget>";
        const HttpReply reply = Request("REPORT", calendar, { "Depth: 1", XmlType }, std::move(request));
        if (reply.status != 207)
            throw RefusedBy("calendar-multiget", calendar, reply.status);
        const Multistatus answer = MultistatusOf(reply, calendar);
        for (const DavResponse& member : answer.responses) {
            const XmlElement* data = member.properties.Child(XmlName(CalDavNamespace, "calendar-data"));
            // Members without calendar-data, such as hrefs the server no longer has, are skipped,
            // so fewer items than hrefs may come back.
            if (data != nullptr)
                items.push_back({ member.href, member.Text(DavNamespace, "getetag"), data->text });
        }
    }
    return items;
}

std::string CalDavClient::Put(const DavUrl& calendar, const std::string& href, const std::string& body,
    const std::optional<std::string>& etag)
{
    const DavUrl url = calendar.Resolve(href);
    const HttpReply reply = Request("PUT", url,
        { "Content-Type: text/calendar; charset=utf-8", etag ? "If-Match: " + *etag : "If-None-Match: *" }, body);
    // 412 means the precondition failed: the ETag no longer matches, or something already exists
    // at that href.
    if (reply.status == 412)
        throw DavError(DavFailure::Changed, url.path + " was changed on the server meanwhile");
    if (!Succeeded(reply.status))
        throw RefusedBy("PUT", url, reply.status);
    // A weak ETag says the server changed the body; it is fetched again before the next change.
    return reply.etag.starts_with("W/") ? std::string() : reply.etag;
}

void CalDavClient::Remove(const DavUrl& calendar, const std::string& href, const std::string& etag)
{
    const DavUrl url = calendar.Resolve(href);
    const HttpReply reply = Request("DELETE", url, { "If-Match: " + etag }, {});
    if (reply.status == 412)
        throw DavError(DavFailure::Changed, url.path + " was changed on the server meanwhile");
    // A 404 is accepted, since an item that is already gone counts as removed.
    if (!Succeeded(reply.status) && reply.status != 404)
        throw RefusedBy("DELETE", url, reply.status);
}

} // namespace pebble

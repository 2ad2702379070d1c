#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pebble {

// An http or https address, split as the CalDAV client needs it: hrefs in
// answers are mostly paths on the same server.
struct DavUrl {
    std::string scheme;    // "http" or "https", lower case
    std::string authority; // host and port as written: "example.org:8443", "[::1]"
    std::string host;      // without port or brackets, lower case
    std::string path;      // from its first "/", query included; "/" when none was written

    std::string Text() const { return scheme + "://" + authority + path; }
    // An href of an answer, which may be a full address, a path or relative.
    DavUrl Resolve(std::string_view href) const;
    // The machine itself: a password may go there over plain http.
    bool IsLoopback() const;
};

// Nothing for anything but an http or https address with a host (user
// names in the address are refused too: the login has its own options).
std::optional<DavUrl> ReadDavUrl(std::string_view text);

// Whether a password may go to this address: over https, or to this machine.
bool MayCarryPassword(const DavUrl& url);

// Two paths of one collection, with or without its final "/".
bool SameCollectionPath(std::string_view one, std::string_view other);

} // namespace pebble

/*
 * Parses and compares the http and https addresses the CalDAV client talks to. ReadDavUrl splits a
 * text into scheme, authority, lower-cased host and path. Resolve applies an answer's href to an
 * address, and IsLoopback and MayCarryPassword decide where a password may go.
 */
#include "caldav/DavUrl.h"

#include <algorithm>

namespace pebble {

namespace {

std::string Lowered(std::string_view text)
{
    std::string lowered(text);
    // Only ASCII letters are lowered; other bytes stay as they are.
    std::ranges::transform(lowered, lowered.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return lowered;
}

std::string_view WithoutFinalSlash(std::string_view path)
{
    // The root is kept, so "//" gives "/", while "/cal//" gives "/cal".
    while (path.size() > 1 && path.ends_with('/'))
        path.remove_suffix(1);
    return path;
}

} // namespace

std::optional<DavUrl> ReadDavUrl(std::string_view text)
{
    const std::size_t separator = text.find("://");
    if (separator == std::string_view::npos)
        return std::nullopt;
    DavUrl url;
    url.scheme = Lowered(text.substr(0, separator));
    if (url.scheme != "http" && url.scheme != "https")
        return std::nullopt;
    text.remove_prefix(separator + 3);
    const std::size_t pathStart = std::min(text.find_first_of("/?#"), text.size());
    url.authority = std::string(text.substr(0, pathStart));
    url.path = std::string(text.substr(pathStart));
    if (const std::size_t fragment = url.path.find('#'); fragment != std::string::npos)
        url.path.erase(fragment);
    if (!url.path.starts_with('/'))
        url.path.insert(0, "/");
    if (url.authority.find_first_of("@ \t") != std::string::npos)
        return std::nullopt;
    std::string_view host = url.authority;
    // A port is cut after the last colon only outside brackets, so "[::1]:80" yields host "::1".
    if (host.starts_with('[')) {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos)
            return std::nullopt;
        host = host.substr(1, close - 1);
    } else if (const std::size_t colon = host.rfind(':'); colon != std::string_view::npos) {
        host = host.substr(0, colon);
    }
    url.host = Lowered(host);
    if (url.host.empty())
        return std::nullopt;
    return url;
}

DavUrl DavUrl::Resolve(std::string_view href) const
{
    if (href.find("://") != std::string_view::npos) {
        // A full address that does not parse falls through and is treated as a path.
        if (std::optional<DavUrl> full = ReadDavUrl(href))
            return *full;
    }
    DavUrl resolved = *this;
    if (href.starts_with('/'))
        resolved.path = std::string(href);
    else
        resolved.path = path.substr(0, path.rfind('/') + 1) + std::string(href);
    return resolved;
}

bool DavUrl::IsLoopback() const
{
    return host == "localhost" || host == "::1" || (host.starts_with("127.") && host.find_first_not_of("0123456789.") == std::string::npos);
}

bool MayCarryPassword(const DavUrl& url)
{
    return url.scheme == "https" || url.IsLoopback();
}

bool SameCollectionPath(std::string_view one, std::string_view other)
{
    return WithoutFinalSlash(one) == WithoutFinalSlash(other);
}

} // namespace pebble

/*
 * Tests ReadDavUrl and DavUrl: how an address splits into scheme, authority, host and path, which
 * texts are refused, how hrefs from answers are resolved, and which hosts count as loopback.
 */
#include <gtest/gtest.h>

#include "caldav/DavUrl.h"

namespace pebble {
namespace {

TEST(DavUrl, ReadsServerAddresses)
{
    const struct {
        const char* text;
        const char* scheme;
        const char* authority;
        const char* host;
        const char* path;
    } cases[] = {
        { "https://Cal.Example.org", "https", "Cal.Example.org", "cal.example.org", "/" },
        { "HTTP://127.0.0.1:5232/user/cal/", "http", "127.0.0.1:5232", "127.0.0.1", "/user/cal/" },
        { "https://[::1]:8443/dav?x=1#top", "https", "[::1]:8443", "::1", "/dav?x=1" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<DavUrl> url = ReadDavUrl(c.text);
        ASSERT_TRUE(url);
        EXPECT_EQ(url->scheme, c.scheme);
        EXPECT_EQ(url->authority, c.authority);
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->path, c.path);
    }
}

TEST(DavUrl, RefusesWhatIsNoServerAddress)
{
    // Refused: another scheme, no scheme, no host, user information, a port with no host and an
    // unclosed bracket.
    for (const char* text : { "ftp://example.org/", "example.org/cal", "https://", "https://user:pw@example.org/",
             "https://:8443/", "https://[::1/" })
        EXPECT_FALSE(ReadDavUrl(text)) << text;
}

TEST(DavUrl, ResolvesHrefsOfAnswers)
{
    const DavUrl base = *ReadDavUrl("https://example.org:8443/dav/user/cal/");
    // An absolute path keeps scheme and authority, a relative href joins the base's path, and a
    // full URL replaces everything.
    EXPECT_EQ(base.Resolve("/dav/user/other/").Text(), "https://example.org:8443/dav/user/other/");
    EXPECT_EQ(base.Resolve("item.ics").Text(), "https://example.org:8443/dav/user/cal/item.ics");
    EXPECT_EQ(base.Resolve("http://elsewhere.example/x").Text(), "http://elsewhere.example/x");
}

TEST(DavUrl, OnlyThisMachineIsLoopback)
{
    // Loopback is judged by the whole host, never by a prefix.
    for (const char* text : { "http://127.0.0.1:5232/", "http://127.1.2.3/", "http://LOCALHOST/", "http://[::1]/" })
        EXPECT_TRUE(ReadDavUrl(text)->IsLoopback()) << text;
    for (const char* text : { "http://127.0.0.1.example.org/", "http://10.0.0.1/", "http://localhost.example/", "http://[::2]/" })
        EXPECT_FALSE(ReadDavUrl(text)->IsLoopback()) << text;
}

} // namespace
} // namespace pebble

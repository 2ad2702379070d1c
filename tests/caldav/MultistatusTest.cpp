/*
 * Tests ReadMultistatus and StatusOfLine, which read WebDAV multistatus answers into responses
 * with an href, a status and the properties found. Elements are matched by namespace, not by
 * prefix, so default and prefixed namespaces read alike. Properties reported under a non-200
 * propstat are left out, text is entity-decoded, and an escaped carriage return survives. A
 * sync-collection answer also yields its sync token and the status of each removed member. Input
 * that is no multistatus, or is cut short, gives no result.
 */
#include <gtest/gtest.h>

#include "caldav/Multistatus.h"

namespace pebble {
namespace {

// A calendar home as one server writes it: the DAV namespace as the
// default, CalDAV under a prefix, a property not found in its own propstat.
constexpr const char* HomeListing = R"(<?xml version="1.0" encoding="utf-8"?>
<multistatus xmlns="DAV:" xmlns:C="urn:ietf:params:xml:ns:caldav">
  <response><href>/user/</href>
    <propstat><prop><resourcetype><collection/></resourcetype></prop><status>HTTP/1.1 200 OK</status></propstat>
    <propstat><prop><displayname/></prop><status>HTTP/1.1 404 Not Found</status></propstat>
  </response>
  <response><href>/user/work%20days/</href>
    <propstat><prop>
      <resourcetype><collection/><C:calendar/></resourcetype>
      <displayname>Work &amp; more</displayname>
      <supported-report-set><supported-report><report><sync-collection/></report></supported-report></supported-report-set>
      <C:supported-calendar-component-set><C:comp name="VEVENT"/><C:comp name="VTODO"/></C:supported-calendar-component-set>
    </prop><status>HTTP/1.1 200 OK</status></propstat>
  </response>
</multistatus>)";

TEST(Multistatus, ReadsMembersWhateverPrefixesTheServerPicks)
{
    const std::optional<Multistatus> answer = ReadMultistatus(HomeListing);
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->responses.size(), 2u);
    const DavResponse& home = answer->responses[0];
    EXPECT_EQ(home.href, "/user/");
    EXPECT_FALSE(home.IsOfType(CalDavNamespace, "calendar"));
    // A property from a 404 propstat is dropped, not kept with empty text.
    EXPECT_EQ(home.properties.Child(XmlName(DavNamespace, "displayname")), nullptr) << "a 404 property is not found";
    const DavResponse& calendar = answer->responses[1];
    // The href is kept as the server wrote it, still percent-encoded.
    EXPECT_EQ(calendar.href, "/user/work%20days/");
    EXPECT_TRUE(calendar.IsOfType(CalDavNamespace, "calendar"));
    // Entities in text are decoded.
    EXPECT_EQ(calendar.Text(DavNamespace, "displayname"), "Work & more");
    EXPECT_TRUE(calendar.SupportsReport(DavNamespace, "sync-collection"));
    // Only reports the server lists count as supported.
    EXPECT_FALSE(calendar.SupportsReport(CalDavNamespace, "calendar-multiget"));
    EXPECT_EQ(calendar.CalendarComponents(), (std::vector<std::string> { "VEVENT", "VTODO" }));

    // The same answer with every element under a prefix of its own.
    const std::optional<Multistatus> prefixed = ReadMultistatus(
        R"(<d:multistatus xmlns:d="DAV:" xmlns:cal="urn:ietf:params:xml:ns:caldav"><d:response><d:href>/c/</d:href>)"
        R"(<d:propstat><d:status>HTTP/1.1 200 OK</d:status><d:prop><d:resourcetype><cal:calendar/></d:resourcetype>)"
        R"(</d:prop></d:propstat></d:response></d:multistatus>)");
    ASSERT_TRUE(prefixed);
    // The status may also come before the prop within a propstat.
    EXPECT_TRUE(prefixed->responses.at(0).IsOfType(CalDavNamespace, "calendar"));
}

TEST(Multistatus, ReadsSyncCollectionChangesAndToken)
{
    const std::optional<Multistatus> answer = ReadMultistatus(R"(<?xml version="1.0"?>
<D:multistatus xmlns:D="DAV:">
  <D:response><D:href>/cal/changed.ics</D:href>
    <D:propstat><D:prop><D:getetag>"e2"</D:getetag></D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat></D:response>
  <D:response><D:href>/cal/gone.ics</D:href><D:status>HTTP/1.1 404 Not Found</D:status></D:response>
  <D:sync-token>http://radicale.org/ns/sync/abc</D:sync-token>
</D:multistatus>)");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->syncToken, "http://radicale.org/ns/sync/abc");
    ASSERT_EQ(answer->responses.size(), 2u);
    // A member with statuses only in its propstats has status 0; a member-level status, as for a
    // removed item, is read into status.
    EXPECT_EQ(answer->responses[0].status, 0);
    EXPECT_EQ(answer->responses[0].Text(DavNamespace, "getetag"), "\"e2\"");
    EXPECT_EQ(answer->responses[1].status, 404);
}

TEST(Multistatus, CalendarDataKeepsItsLineEnds)
{
    const std::optional<Multistatus> answer = ReadMultistatus(
        "<multistatus xmlns=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\"><response><href>/c/a.ics</href>"
        "<propstat><prop><C:calendar-data>BEGIN:VCALENDAR&#13;\nSUMMARY:a &lt;b&gt;&#13;\nEND:VCALENDAR&#13;\n"
        "</C:calendar-data></prop><status>HTTP/1.1 200 OK</status></propstat></response></multistatus>");
    ASSERT_TRUE(answer);
    const XmlElement* data = answer->responses.at(0).properties.Child(XmlName(CalDavNamespace, "calendar-data"));
    ASSERT_NE(data, nullptr);
    // XML turns a literal CR into LF on reading, so only the escaped &#13; keeps the CRLF ends of
    // the calendar data.
    EXPECT_EQ(data->text, "BEGIN:VCALENDAR\r\nSUMMARY:a <b>\r\nEND:VCALENDAR\r\n");
}

TEST(Multistatus, RefusesWhatIsNoMultistatus)
{
    // Refused: empty text, HTML, an unclosed document and a multistatus outside the DAV namespace.
    for (const char* text : { "", "<html><body>It works</body></html>", "<multistatus xmlns=\"DAV:\"><response>",
             "<multistatus><response/></multistatus>" })
        EXPECT_FALSE(ReadMultistatus(text)) << text;
}

TEST(Multistatus, StatusLines)
{
    EXPECT_EQ(StatusOfLine("HTTP/1.1 507 Insufficient Storage"), 507);
    // A missing or non-numeric code gives 0.
    EXPECT_EQ(StatusOfLine("HTTP/1.1"), 0);
    EXPECT_EQ(StatusOfLine("HTTP/1.1 2x0 OK"), 0);
}

} // namespace
} // namespace pebble

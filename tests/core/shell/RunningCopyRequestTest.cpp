/*
 * Checks ReadRequest, which judges bytes received from another copy as a complete open-calendar
 * request, an incomplete one or a refused one. A request is exactly "pebbleJOURNAL open-calendar",
 * optionally followed by one startup-id= field and then one activation-token= field, each after a
 * single blank, and ends with one LF. OpenCalendarRequest builds such a line. The round-trip case
 * feeds its output back through ReadRequest.
 */
#include "core/shell/RunningCopyRequest.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace pebble {
namespace {

struct RequestCase {
    std::string received;
    RequestReading::Judgement judgement;
    // Defaults to empty tokens, which every Incomplete and Refused case expects.
    LaunchTokens tokens = {};
};

std::ostream& operator<<(std::ostream& out, const RequestCase& c)
{
    return out << ::testing::PrintToString(c.received);
}

class ReadRequestTest : public ::testing::TestWithParam<RequestCase> { };

TEST_P(ReadRequestTest, ActsOnlyOnAnExactRequest)
{
    const RequestReading reading = ReadRequest(GetParam().received);
    EXPECT_EQ(reading.judgement, GetParam().judgement);
    EXPECT_EQ(reading.tokens, GetParam().tokens);
}

// The exact request without tokens; head is the same text without its line feed.
const std::string request = "pebbleJOURNAL open-calendar\n";
const std::string head = "pebbleJOURNAL open-calendar";
// The longest token accepted, LaunchTokenLimit bytes.
const std::string longest(LaunchTokenLimit, 'x');

// A true prefix of a valid request is Incomplete, since more bytes may still arrive. Anything that
// can no longer become one is Refused: bytes after the LF, CR LF, other letter case, a NUL, an
// unknown or repeated field, fields out of order, or a doubled blank. A token runs to the next
// blank, so "=" and quotes inside it are kept. Any token IsLaunchToken refuses sinks the whole
// request. RequestReadLimit bytes without a line end are refused rather than waited on.
INSTANTIATE_TEST_SUITE_P(Received, ReadRequestTest,
    ::testing::Values(RequestCase { request, RequestReading::OpenCalendar },
        RequestCase { head + " startup-id=xfce-launch-12-host_TIME4711\n", RequestReading::OpenCalendar,
            { "xfce-launch-12-host_TIME4711", "" } },
        RequestCase { head + " activation-token=f3a9\n", RequestReading::OpenCalendar, { "", "f3a9" } },
        RequestCase { head + " startup-id=a=b\"\\c activation-token=" + longest + "\n", RequestReading::OpenCalendar,
            { "a=b\"\\c", longest } },
        RequestCase { "", RequestReading::Incomplete }, RequestCase { "pebbleJOURNAL open", RequestReading::Incomplete },
        RequestCase { head, RequestReading::Incomplete },
        RequestCase { head + " startup-id=half", RequestReading::Incomplete },
        RequestCase { request + "x", RequestReading::Refused }, RequestCase { request + request, RequestReading::Refused },
        RequestCase { head + "\r\n", RequestReading::Refused },
        RequestCase { "PEBBLEJOURNAL OPEN-CALENDAR\n", RequestReading::Refused },
        RequestCase { "GET / HTTP/1.1\r\n", RequestReading::Refused },
        RequestCase { std::string("pebble\0JOURNAL", 14), RequestReading::Refused },
        // Hostile or garbled tokens refuse the whole request.
        RequestCase { head + " startup-id=\n", RequestReading::Refused },
        RequestCase { head + " startup-id=a b\n", RequestReading::Refused },
        RequestCase { head + " startup-id=a\tb\n", RequestReading::Refused },
        RequestCase { head + " startup-id=a\x1b[2Jb\n", RequestReading::Refused },
        RequestCase { head + " startup-id=caf\xc3\xa9\n", RequestReading::Refused },
        RequestCase { head + " startup-id=" + longest + "x\n", RequestReading::Refused },
        RequestCase { head + " startup-id=a startup-id=b\n", RequestReading::Refused },
        RequestCase { head + " activation-token=a startup-id=b\n", RequestReading::Refused },
        RequestCase { head + "  startup-id=a\n", RequestReading::Refused },
        RequestCase { head + " display=:0\n", RequestReading::Refused },
        RequestCase { head + " startup-id=\x7f", RequestReading::Refused },
        RequestCase { std::string(RequestReadLimit, ' '), RequestReading::Refused }));

TEST(OpenCalendarRequestTest, TokensGoAndComeBackAndNoTokenIsSent)
{
    // The cases cover no tokens, each token alone, and both together with a quote and the longest
    // size.
    const LaunchTokens cases[] = { {}, { "launcher-1-host_TIME99", "" }, { "", "wl-token" },
        { "id-with-\"quote\"", longest } };
    for (const LaunchTokens& tokens : cases) {
        const RequestReading reading = ReadRequest(OpenCalendarRequest(tokens));
        EXPECT_EQ(reading.judgement, RequestReading::OpenCalendar) << tokens.startupId;
        EXPECT_EQ(reading.tokens, tokens);
    }
    // Empty tokens add no fields, so the request is the bare line.
    EXPECT_EQ(OpenCalendarRequest({}), request);
    // Tokens that IsLaunchToken refuses are left out of the built request instead of making it
    // unreadable.
    EXPECT_EQ(OpenCalendarRequest({ "a b", longest + "x" }), request);
    // Even with both tokens at their limit the built request stays under the read limit, so a
    // reader never refuses it for size.
    EXPECT_LT(OpenCalendarRequest({ longest, longest }).size(), RequestReadLimit);
}

} // namespace
} // namespace pebble

#include "core/shell/RunningCopyRequest.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace pebble {
namespace {

struct RequestCase {
    std::string received;
    RequestReading reading;
};

std::ostream& operator<<(std::ostream& out, const RequestCase& c)
{
    return out << ::testing::PrintToString(c.received);
}

class ReadRequestTest : public ::testing::TestWithParam<RequestCase> { };

TEST_P(ReadRequestTest, ActsOnlyOnTheExactRequest)
{
    EXPECT_EQ(ReadRequest(GetParam().received), GetParam().reading);
}

const std::string request = "pebbleJOURNAL open-calendar\n";

INSTANTIATE_TEST_SUITE_P(Received, ReadRequestTest,
    ::testing::Values(RequestCase { request, RequestReading::OpenCalendar },
        RequestCase { "", RequestReading::Incomplete }, RequestCase { "pebbleJOURNAL open", RequestReading::Incomplete },
        RequestCase { request.substr(0, request.size() - 1), RequestReading::Incomplete },
        RequestCase { request + "x", RequestReading::Refused },
        RequestCase { request + request, RequestReading::Refused },
        RequestCase { "pebbleJOURNAL open-calendar\r\n", RequestReading::Refused },
        RequestCase { "PEBBLEJOURNAL OPEN-CALENDAR\n", RequestReading::Refused },
        RequestCase { "GET / HTTP/1.1\r\n", RequestReading::Refused },
        RequestCase { std::string("pebble\0JOURNAL", 14), RequestReading::Refused }));

} // namespace
} // namespace pebble

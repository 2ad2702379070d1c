/*
 * Checks that MessageLine turns any text into one line ending in a newline. Each CR LF pair
 * becomes " - ", a lone CR or LF becomes a blank, and other characters pass through unchanged. For
 * example, "\n\r\n\r" gives "  -  ".
 */
#include "core/shell/MessageLine.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace pebble {
namespace {

struct LineCase {
    std::string text;
    std::string line;
};

std::ostream& operator<<(std::ostream& out, const LineCase& c)
{
    // Only the input is printed, so a failing case is named by its text.
    return out << ::testing::PrintToString(c.text);
}

class MessageLineTest : public ::testing::TestWithParam<LineCase> { };

TEST_P(MessageLineTest, MakesOneLine)
{
    EXPECT_EQ(MessageLine(GetParam().text), GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(Texts, MessageLineTest,
    ::testing::Values(LineCase { "Error 76 saving data.\r\nPath not found", "Error 76 saving data. - Path not found\n" },
        LineCase { "Tea & <cake> (16:00)", "Tea & <cake> (16:00)\n" }, LineCase { "", "\n" },
        LineCase { "one\r\n\r\nthree\r\n", "one -  - three - \n" }, LineCase { "bare\nfeed\rreturn", "bare feed return\n" },
        LineCase { "\n\r\n\r", "  -  \n" }));

} // namespace
} // namespace pebble

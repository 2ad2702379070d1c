/*
 * Checks the launch-token helpers. IsLaunchToken accepts only non-empty printable ASCII without
 * blanks, up to LaunchTokenLimit bytes. AcceptedTokens empties each token that fails.
 * StartupIdTime reads the digits after the last "_TIME" as a 32-bit number. StartupRemoveMessage
 * quotes an id.
 */
#include "core/shell/LaunchTokens.h"

#include <gtest/gtest.h>

namespace pebble {
namespace {

TEST(LaunchTokensTest, OnlyShortPrintableAsciiWithoutBlanksIsAToken)
{
    EXPECT_TRUE(IsLaunchToken("gnome-shell-1234-host-pebble-0_TIME5678"));
    // The limit is inclusive: exactly LaunchTokenLimit bytes pass, and one more byte fails, as the
    // last refused text shows.
    EXPECT_TRUE(IsLaunchToken(std::string(LaunchTokenLimit, '~')));
    const std::string noTokens[]
        = { "", "a b", "a\nb", "a\tb", std::string("a\0b", 3), "\x7f", "caf\xc3\xa9", std::string(LaunchTokenLimit + 1, 'x') };
    for (const std::string& text : noTokens)
        EXPECT_FALSE(IsLaunchToken(text)) << text;
    // Each token is judged alone, so the refused one becomes empty while its valid partner is
    // kept.
    EXPECT_EQ(AcceptedTokens({ "id_TIME1", "a b" }), (LaunchTokens { "id_TIME1", "" }));
}

TEST(LaunchTokensTest, TheLaunchTimeIsTheDigitsAfterTheLastTimeMark)
{
    EXPECT_EQ(StartupIdTime("xdotool-1-host_TIME4711"), 4711U);
    // With two marks the last one wins, and 4294967295 is the largest time accepted.
    EXPECT_EQ(StartupIdTime("a_TIME1_TIME4294967295"), 4294967295U);
    EXPECT_EQ(StartupIdTime("a_TIME4294967296"), std::nullopt);
    EXPECT_EQ(StartupIdTime("a_TIME"), std::nullopt);
    // A non-digit after the digits, or a sign before them, rejects the whole time instead of
    // reading a prefix.
    EXPECT_EQ(StartupIdTime("a_TIME12x"), std::nullopt);
    EXPECT_EQ(StartupIdTime("a_TIME-1"), std::nullopt);
    EXPECT_EQ(StartupIdTime("f3a9"), std::nullopt);
}

TEST(LaunchTokensTest, TheRemoveMessageQuotesTheId)
{
    EXPECT_EQ(StartupRemoveMessage("id_TIME1"), "remove: ID=\"id_TIME1\"");
    // A quote and a backslash inside the id are each escaped with a backslash.
    EXPECT_EQ(StartupRemoveMessage("a\"b\\c"), "remove: ID=\"a\\\"b\\\\c\"");
}

} // namespace
} // namespace pebble

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/ical/ContentLines.h"

namespace pebble {
namespace {

TEST(EscapedText, EscapesTheFourCharactersTextValuesReserve)
{
    EXPECT_EQ(EscapedText("a\\b;c,d\ne:f\tg\"h"), "a\\\\b\\;c\\,d\\ne:f\tg\"h");
    EXPECT_EQ(EscapedText(""), "");
}

TEST(FirstCharacterIcalCannotCarry, NamesControlCharactersButNotTabOrLineFeed)
{
    EXPECT_EQ(FirstCharacterIcalCannotCarry("Café\tLöwe\n→"), std::nullopt);
    EXPECT_EQ(FirstCharacterIcalCannotCarry("Tea\r"), "U+000D");
    EXPECT_EQ(FirstCharacterIcalCannotCarry(std::string("a\0b", 3)), "U+0000");
    EXPECT_EQ(FirstCharacterIcalCannotCarry("bell\a"), "U+0007");
    EXPECT_EQ(FirstCharacterIcalCannotCarry("del\x7F"), "U+007F");
    EXPECT_EQ(FirstCharacterIcalCannotCarry("bad\xC3"), "bytes that are not UTF-8");
}

struct Fold {
    std::string value;
    std::string lines;
};

class Folding : public ::testing::TestWithParam<Fold> {};

// "SUMMARY:" takes 8 octets, so a line holds 67 octets of value before its
// fold, and each continuation 74 after its blank.
TEST_P(Folding, KeepsEveryLineWithin75OctetsWithoutSplittingACharacter)
{
    std::string out;
    AppendContentLine(out, "SUMMARY", GetParam().value);
    EXPECT_EQ(out, GetParam().lines);
}

const std::string a67(67, 'a');
const std::string b74(74, 'b');

INSTANTIATE_TEST_SUITE_P(All, Folding,
    ::testing::Values(Fold { "", "SUMMARY:\r\n" },
        Fold { a67, "SUMMARY:" + a67 + "\r\n" },
        Fold { a67 + "x", "SUMMARY:" + a67 + "\r\n x\r\n" },
        Fold { a67 + b74 + "c", "SUMMARY:" + a67 + "\r\n " + b74 + "\r\n c\r\n" },
        // A two-octet character across the 75th octet goes whole onto the next line.
        Fold { std::string(66, 'a') + "é", "SUMMARY:" + std::string(66, 'a') + "\r\n é\r\n" },
        // A four-octet one across it, however it lies.
        Fold { std::string(65, 'a') + "😀z", "SUMMARY:" + std::string(65, 'a') + "\r\n 😀z\r\n" },
        Fold { std::string(64, 'a') + "😀", "SUMMARY:" + std::string(64, 'a') + "\r\n 😀\r\n" },
        Fold { std::string(63, 'a') + "😀", "SUMMARY:" + std::string(63, 'a') + "😀\r\n" }));

} // namespace
} // namespace pebble

/*
 * Checks that NumberText puts a blank before non-negative numbers, checks BoolText, and checks
 * NumericValue, which reads only the leading number of a text and gives 0 when there is none.
 * ToInt16 rounds halves to the even neighbour, so 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. A
 * value that does not fit after rounding raises Error number 6, "Overflow".
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/common/Error.h"
#include "core/common/NumberText.h"

namespace pebble {
namespace {

TEST(NumberText, BlankBeforeNonNegativeNumbers)
{
    EXPECT_EQ(NumberText(3), " 3");
    EXPECT_EQ(NumberText(0), " 0");
    EXPECT_EQ(NumberText(25), " 25");
    EXPECT_EQ(NumberText(-2024), "-2024");
    // The lowest 64-bit value is written out in full.
    EXPECT_EQ(NumberText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(NumberText, BooleanTexts)
{
    EXPECT_EQ(BoolText(True), "True");
    EXPECT_EQ(BoolText(1), "True");
    EXPECT_EQ(BoolText(False), "False");
}

TEST(NumberText, NumericValueAndRounding)
{
    struct Case {
        const char* text;
        double value;
        std::int16_t rounded;
    };
    const Case cases[] = {
        { "2024x", 2024, 2024 }, { "abc", 0, 0 }, { "", 0, 0 }, { "2.5", 2.5, 2 }, { " 3.5", 3.5, 4 },
        { "-2.5", -2.5, -2 }, { "0.5", 0.5, 0 }, { "1.5", 1.5, 2 }, { " 1", 1, 1 }, { "-7 days", -7, -7 },
        { "+4", 4, 4 }, { ".5", 0.5, 0 }, { "2.51", 2.51, 3 }, { "  -", 0, 0 }, { "1 2", 1, 1 },
        { "12.", 12, 12 },
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(NumericValue(c.text), c.value) << '"' << c.text << '"';
        EXPECT_EQ(ToInt16(NumericValue(c.text)), c.rounded) << '"' << c.text << '"';
    }
    // So small that it underflows: nothing, not an overflow.
    EXPECT_EQ(NumericValue("0." + std::string(400, '0') + "1"), 0.0);
}

TEST(NumberText, OverflowWhenTheValueDoesNotFit)
{
    // 32767.4 rounds to 32767, and -32768.5 rounds to the even -32768, so both fit; 32767.5 rounds
    // to 32768 and -32768.6 to -32769, which do not.
    EXPECT_EQ(ToInt16(32767.4), 32767);
    EXPECT_EQ(ToInt16(-32768.5), -32768);
    EXPECT_EQ(ToInt32(NumericValue("2147483647")), 2147483647);
    for (double tooBig : { 32767.5, -32768.6, 1e300, NumericValue(std::string(400, '9')) }) {
        try {
            ToInt16(tooBig);
            ADD_FAILURE() << tooBig;
        } catch (const Error& error) {
            EXPECT_EQ(error.Number(), 6);
            EXPECT_EQ(error.Description(), "Overflow");
        }
    }
    // 2147483647 is odd, so the half rounds up to 2147483648, one past the 32-bit limit.
    EXPECT_THROW(ToInt32(2147483647.5), Error);
}

} // namespace
} // namespace pebble

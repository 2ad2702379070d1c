/*
 * Checks the date and time readers against tables of texts. Each accepted text must map to one
 * exact Date or TimeOfDay. Each refused text must give nullopt from the Try form and an Error from
 * the throwing form. The date tables cover slash, run-together and spelled-month forms with
 * padding, leap days and a three-digit year. The time tables cover 24-hour and AM/PM forms.
 */
#include <gtest/gtest.h>

#include "core/common/DateReader.h"
#include "core/common/Error.h"
#include "core/common/TimeReader.h"

namespace pebble {
namespace {

TEST(DateReader, AcceptedForms)
{
    // FromParts is dereferenced, so these parts must form valid dates; each expected date is
    // shared by several texts.
    const Date march12 = *Date::FromParts(2004, 3, 12);
    const Date sept9 = *Date::FromParts(2004, 9, 9);
    const std::pair<const char*, Date> cases[] = {
        { " 12/03/2004", march12 }, { "12/03/2004  ", march12 }, { "12/3/2004", march12 },
        { "12032004", march12 }, { " 9 September 2004", sept9 }, { "09 september   2004", sept9 },
        { "Thursday, 9 September 2004", sept9 }, { "\t9/9/2004\t", sept9 },
        { "29/02/2004", *Date::FromParts(2004, 2, 29) }, { "01/01/0100", *Date::FromParts(100, 1, 1) },
    };
    // The text is streamed into the failure message so a failing case can be told apart from the
    // others in the loop.
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TryReadDate(text), expected) << '"' << text << '"';
}

TEST(DateReader, RefusedTexts)
{
    for (const char* text : { "", "   ", "31/02/2004", "29/02/2005", "00/01/2004", "12/13/2004", "12/03/04",
             "12-03-2004", "12/03/2004x", "1203204", "120320041", " 29 February 2025", " 9 September 2004x",
             "9 Sept 2004", "Monday, 9 September 2004", "9 September", "abc", "12/03/ 2004", "/03/2004", "1a/03/2004",
             "12/0x/2004" }) {
        EXPECT_EQ(TryReadDate(text), std::nullopt) << '"' << text << '"';
        // The throwing reader must refuse the same texts the optional form refuses. ADD_FAILURE
        // records any text that returns instead of throwing, and the loop then goes on to the next
        // text.
        try {
            ReadDate(text);
            ADD_FAILURE() << '"' << text << '"';
        } catch (const Error& error) {
            // Every refusal carries the same number and description, whatever is wrong with the
            // text.
            EXPECT_EQ(error.Number(), 13);
            EXPECT_EQ(error.Description(), "Type mismatch");
        }
    }
}

TEST(TimeReader, AcceptedForms)
{
    const std::pair<const char*, TimeOfDay> cases[] = {
        { "09:30", { 9, 30, 0 } }, { "21:05", { 21, 5, 0 } }, { "00:00", { 0, 0, 0 } }, { "23:59:59", { 23, 59, 59 } },
        { "9:30", { 9, 30, 0 } }, { "9:00 AM", { 9, 0, 0 } }, { "12:15 AM", { 0, 15, 0 } },
        { "12:30 PM", { 12, 30, 0 } }, { "1:00 PM", { 13, 0, 0 } }, { "11:45 pm", { 23, 45, 0 } },
        { " 7:05PM ", { 19, 5, 0 } }, { "12:00:30 AM", { 0, 0, 30 } },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TryReadTime(text), expected) << '"' << text << '"';
}

TEST(TimeReader, RefusedTexts)
{
    for (const char* text : { "", "24:00", "9", "9:5", "9:60", "13:00 PM", "0:30 AM", "9:00 XM", "9:00 A M",
             "09:30:6", "09:30:60", "930", "abc", "9:00 AM x", "100:00", "09:60", "0a:30" }) {
        EXPECT_EQ(TryReadTime(text), std::nullopt) << '"' << text << '"';
        // Here only the exception type is checked, not its number or description.
        EXPECT_THROW(ReadTime(text), Error) << '"' << text << '"';
    }
}

} // namespace
} // namespace pebble

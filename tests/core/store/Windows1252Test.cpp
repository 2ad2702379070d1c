/*
 * Checks the conversion between Windows-1252 and UTF-8. Each byte from 1 to 255 must survive a
 * round trip, and the characters beyond Latin-1 must map as paired here. UTF-8 that the encoding
 * cannot hold, or that is malformed, gives nullopt.
 */
#include <gtest/gtest.h>

#include "core/store/Windows1252.h"

namespace pebble {
namespace {

TEST(Windows1252, EveryByteReadsBackToItself)
{
    std::string allBytes;
    // Byte zero is left out of the round trip.
    for (int b = 1; b < 256; ++b)
        allBytes += static_cast<char>(b);
    EXPECT_EQ(Windows1252FromUtf8(Utf8FromWindows1252(allBytes)), allBytes);
}

TEST(Windows1252, TheCharactersBeyondLatin1)
{
    EXPECT_EQ(Utf8FromWindows1252("\x80 caf\xE9 \x93quoted\x94"), "€ café “quoted”");
    EXPECT_EQ(Windows1252FromUtf8("€ café “quoted” Ÿ"), "\x80 caf\xE9 \x93quoted\x94 \x9F");
    EXPECT_EQ(Windows1252FromUtf8("plain"), "plain");
}

TEST(Windows1252, TextItCannotHoldIsRefused)
{
    for (const char* text : { "Zürich → Köln", "日本", "emoji 😀", "\xC2\x80", "broken \xC3", "overlong \xC0\xAF",
             "surrogate \xED\xA0\x80" })
        EXPECT_EQ(Windows1252FromUtf8(text), std::nullopt) << text;
}

} // namespace
} // namespace pebble

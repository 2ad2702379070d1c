/*
 * Converts text between UTF-8 and Windows-1252, the only encoding Appointments.txt holds.
 * TakeCodePoint decodes one strict UTF-8 character, and Windows1252Byte maps it to its byte, using
 * highControlRow for 80 to 9F and the identity elsewhere. AppendWindows1252 and
 * Windows1252FromUtf8 encode this way, while AssignUtf8FromWindows1252 decodes. Both directions
 * return all-ASCII text unchanged after one IsAscii pass.
 */
#include "core/store/Windows1252.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace pebble {

namespace {

// The characters of the bytes 80 to 9F; A0 to FF are the code points of the same number.
constexpr std::array<char32_t, 32> highControlRow = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Eight bytes at a time: every description and place of the data file is
// checked at start-up, and nearly all of them are plain ASCII.
bool IsAscii(std::string_view text)
{
    // All words are ORed together, and one mask test at the end catches a set top bit in any byte.
    // Byte order does not matter, because the mask covers every byte of the word.
    std::uint64_t bits = 0;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, 8);
        bits |= word;
    }
    for (; at < text.size(); ++at)
        bits |= static_cast<unsigned char>(text[at]);
    return (bits & 0x8080808080808080) == 0;
}

void AppendUtf8(std::string& out, char32_t c)
{
    // Three bytes suffice: every input here is a byte below 0x100 or an entry of highControlRow,
    // and all of them lie below 0x10000.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::optional<char32_t> TakeCodePoint(std::string_view& text)
{
    // The text must not be empty; every caller loops only while it has bytes left.
    const auto lead = static_cast<unsigned char>(text.front());
    std::size_t length = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        length = 1;
        c = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (text.size() < length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        c = (c << 6) | (next & 0x3F);
    }
    constexpr std::array<char32_t, 5> smallestOfLength = { 0, 0, 0x80, 0x800, 0x10000 };
    // This rejects overlong forms (E0 80 80 decodes to 0, below 0x800), surrogates, and anything
    // past 0x10FFFF.
    if (c < smallestOfLength[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    // The text advances only on success, so a caller can measure the bytes of the character it
    // took.
    text.remove_prefix(length);
    return c;
}

std::optional<char> Windows1252Byte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    const auto found = std::find(highControlRow.begin(), highControlRow.end(), c);
    if (found == highControlRow.end())
        return std::nullopt;
    // The byte is 0x80 plus the table position: U+20AC at position 0 gives 0x80, and U+2122 at
    // position 25 gives 0x99.
    return static_cast<char>(0x80 + (found - highControlRow.begin()));
}

std::string Utf8FromWindows1252(std::string_view bytes)
{
    std::string out;
    AssignUtf8FromWindows1252(out, bytes);
    return out;
}

void AssignUtf8FromWindows1252(std::string& out, std::string_view bytes)
{
    if (IsAscii(bytes)) {
        out.assign(bytes);
        return;
    }
    out.clear();
    // Every non-ASCII byte takes two or three UTF-8 bytes, so this reserve is only a first guess.
    out.reserve(bytes.size() + bytes.size() / 2);
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? highControlRow[b - 0x80] : char32_t { b });
    }
}

bool AppendWindows1252(std::string& out, std::string_view text)
{
    if (IsAscii(text)) {
        out += text;
        return true;
    }
    // On failure, `out` is cut back to its length before the call, so no partial text is left and
    // what it held before stays intact.
    const std::size_t start = out.size();
    while (!text.empty()) {
        const std::optional<char32_t> c = TakeCodePoint(text);
        // Malformed UTF-8 and a character outside Windows-1252 fail alike.
        const std::optional<char> byte = c ? Windows1252Byte(*c) : std::nullopt;
        if (!byte) {
            out.resize(start);
            return false;
        }
        out += *byte;
    }
    return true;
}

std::optional<std::string> Windows1252FromUtf8(std::string_view text)
{
    std::string out;
    if (!AppendWindows1252(out, text))
        return std::nullopt;
    return out;
}

} // namespace pebble

#include "core/store/StorableText.h"

#include "core/store/Windows1252.h"

namespace pebble {

namespace {

// "@" separates the line's fields and a line feed ends the line.
constexpr bool EndsAField(char32_t c) { return c == U'@' || c == U'\n'; }

} // namespace

std::optional<std::string> FirstUnstorableCharacter(std::string_view text)
{
    // "@" and LF never occur inside a longer UTF-8 sequence, so plain ASCII
    // is looked at byte by byte; nearly every text is all of it.
    std::size_t ascii = 0;
    for (; ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80; ++ascii) {
        if (EndsAField(static_cast<char32_t>(text[ascii])))
            return std::string(1, text[ascii]);
    }
    std::string_view rest = text.substr(ascii);
    while (!rest.empty()) {
        const std::string_view from = rest;
        const std::optional<char32_t> c = TakeCodePoint(rest);
        if (!c)
            return std::string(ReplacementCharacter);
        if (EndsAField(*c) || !Windows1252Byte(*c))
            return std::string(from.substr(0, from.size() - rest.size()));
    }
    return std::nullopt;
}

} // namespace pebble

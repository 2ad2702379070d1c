/*
 * Produces the refusal shown for text that cannot be stored. TextRefusal checks for '@' in either
 * field first, then checks the description and then the place through FirstUnstorableCharacter.
 * The first character found is worded by CharacterName, which decodes its UTF-8 into a code point.
 * It then gives a name for tab, line feed and carriage return, a U+ code for other control
 * characters, or the quoted character itself.
 */
#include "core/editing/TextRefusal.h"

#include "core/store/StorableText.h"

namespace pebble {

namespace {

// The code point of one well-formed UTF-8 character.
char32_t CodePoint(std::string_view character)
{
    const auto lead = static_cast<unsigned char>(character.front());
    if (lead < 0x80)
        return lead;
    // The lead byte gives the number of continuation bytes: from 0xF0 three, from 0xE0 two,
    // otherwise one. The shifted mask keeps only the lead byte's payload bits: 0x07, 0x0F or 0x1F.
    const std::size_t continuation = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    char32_t c = lead & (0x3F >> continuation);
    for (std::size_t i = 1; i <= continuation && i < character.size(); ++i)
        c = (c << 6) | (static_cast<unsigned char>(character[i]) & 0x3F);
    return c;
}

std::string CodeText(char32_t c)
{
    constexpr std::string_view hexDigits = "0123456789ABCDEF";
    std::string digits;
    // Digits are prepended from the lowest nibble up, and there are always at least four: 0xE9
    // gives "00E9", 0x1F600 gives "1F600", and 0 gives "0000".
    for (; c != 0 || digits.size() < 4; c >>= 4)
        digits.insert(digits.begin(), hexDigits[c & 0xF]);
    return "U+" + digits;
}

std::optional<std::string> Refusal(std::string_view text, std::string_view field)
{
    const std::optional<std::string> character = FirstUnstorableCharacter(text);
    if (!character)
        return std::nullopt;
    return "You may not use " + CharacterName(*character) + " in the " + std::string(field)
        + ": the appointments file cannot hold it.";
}

} // namespace

std::optional<std::string> TextRefusal(std::string_view description, std::string_view place)
{
    // '@' in either field is refused first, with its own message, before any other character is
    // checked.
    if (place.find('@') != std::string_view::npos || description.find('@') != std::string_view::npos)
        return "You may not use the '@' character";
    if (auto refusal = Refusal(description, "description"))
        return refusal;
    return Refusal(place, "place");
}

std::string CharacterName(std::string_view character)
{
    const char32_t c = CodePoint(character);
    switch (c) {
    case U'\t':
        return "a tab";
    case U'\n':
        return "a line feed";
    case U'\r':
        return "a carriage return";
    default:
        break;
    }
    // This covers both the C0 range below 0x20 and the range 0x7F to 0x9F. For example, 0x1B gives
    // "the control character U+001B".
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        return "the control character " + CodeText(c);
    const std::string quoted = "the character '" + std::string(character) + "'";
    // A printable ASCII character is only quoted; any other character adds its code, for example
    // "the character 'é' (U+00E9)".
    return c < 0x80 ? quoted : quoted + " (" + CodeText(c) + ")";
}

} // namespace pebble

/*
 * Checks TextRefusal, which returns nothing when both description and place can be stored in the
 * appointments file. Otherwise it returns one message naming the first character that cannot be
 * stored and the field that holds it. CharacterName produces the name used for a character in such
 * messages. A '@' gets its own message, which names no field.
 */
#include <gtest/gtest.h>

#include "core/editing/TextRefusal.h"

namespace pebble {
namespace {

const std::string atText = "You may not use the '@' character";

TEST(TextRefusal, RefusesWhatTheFileCannotHoldNamingTheCharacterAndTheField)
{
    struct Case {
        const char* description;
        const char* place;
        std::optional<std::string> refusal;
    };
    // Accented letters, the euro sign, tab and carriage return are accepted, but a line feed is
    // refused. A '@' in either field is reported ahead of other bad characters, and the
    // description is checked before the place.
    const Case cases[] = {
        { "Dentist", "High Street", std::nullopt },
        { "Caf\u00e9 \u20ac5\tat\rnoon", "", std::nullopt },
        { "", "Room @ 2", atText },
        { "Lunch@noon", "", atText },
        { "Train \u2192 Leeds", "Platform @ 4", atText },
        { "Call\nback", "", "You may not use a line feed in the description: the appointments file cannot hold it." },
        { "Market", "P\u00e9cs \u2192 Gy\u0151r",
            "You may not use the character '\u2192' (U+2192) in the place: the appointments file cannot hold it." },
        { "Gy\u0151r", "\u2192",
            "You may not use the character '\u0151' (U+0151) in the description: the appointments file cannot hold "
            "it." },
        { "Party \U0001F600", "",
            "You may not use the character '\U0001F600' (U+1F600) in the description: the appointments file cannot "
            "hold it." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(TextRefusal(c.description, c.place), c.refusal);
    }
}

TEST(TextRefusal, NamesInvisibleCharactersInWordsOrByCode)
{
    // Tab, line feed and carriage return get words, and other control characters, including U+007F
    // and U+0085, get only their code. A letter such as 'x' is quoted with no code, while the
    // invisible U+200B is quoted with its code.
    const std::pair<std::string, std::string> cases[] = {
        { "\t", "a tab" },
        { "\n", "a line feed" },
        { "\r", "a carriage return" },
        { "\x07", "the control character U+0007" },
        { "\x7f", "the control character U+007F" },
        { "\u0085", "the control character U+0085" },
        { "x", "the character 'x'" },
        { "\u200b", "the character '\u200b' (U+200B)" },
    };
    for (const auto& [character, name] : cases)
        EXPECT_EQ(CharacterName(character), name);
}

} // namespace
} // namespace pebble

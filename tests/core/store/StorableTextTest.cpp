#include <gtest/gtest.h>

#include <filesystem>

#include "core/store/AppointmentFileLine.h"
#include "core/store/AppointmentTable.h"
#include "core/store/StorableText.h"

namespace pebble {
namespace {

std::optional<std::string> Refused(const char* text) { return FirstUnstorableCharacter(text); }

TEST(StorableText, NamesTheFirstCharacterTheFileCannotHold)
{
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        { "", std::nullopt },
        { "Café “Zum Löwen” – €5 Ÿ", std::nullopt },
        { "Dent\rist\ttab", std::nullopt },
        { "Tea @ five", "@" },
        { "Two\nlines @", "\n" },
        { "Zürich → Köln @", "→" },
        { "emoji 😀", "😀" },
        { "日本", "日" },
        { "\xC2\x80", "\xC2\x80" },
        { "broken \xC3", std::string(ReplacementCharacter) },
        { "overlong \xC0\xAF", std::string(ReplacementCharacter) },
        { "surrogate \xED\xA0\x80", std::string(ReplacementCharacter) },
        { "fine, then @ \xFF", "@" },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Refused(text), expected) << text;
}

// One rule: the line writer refuses a text exactly when it names a character.
TEST(StorableText, TheLineWriterRefusesExactlyTheseTexts)
{
    JournalState state;
    AppendAppointment(state, "", "", "09:00", "01/02/2004", {});
    Appointment record = state.AppointmentTable[0];
    for (char32_t c = 1; c < 0x3000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const std::u8string encoded = std::filesystem::path(std::u32string(1, c)).u8string();
        const std::string utf8(encoded.begin(), encoded.end());
        for (const bool inPlace : { false, true }) {
            record.Description = inPlace ? "x" : "a" + utf8;
            record.Place = inPlace ? utf8 + "b" : "";
            std::string out = "kept";
            const bool refused = AppendAppointmentFileLine(out, record).has_value();
            if (refused) {
                EXPECT_EQ(out, "kept");
            }
            const std::optional<std::string> named = FirstUnstorableCharacter(utf8);
            EXPECT_EQ(refused, named.has_value()) << static_cast<std::uint32_t>(c);
            if (named) {
                EXPECT_EQ(*named, utf8);
            }
        }
    }
}

} // namespace
} // namespace pebble

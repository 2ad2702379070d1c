/*
 * Folds UTF-8 text so that comparisons ignore case and accents. Runs of ASCII are copied and
 * lowered in bulk. Each other code point is decoded and then dropped when it is a combining mark,
 * replaced through the Latin-1 table or the short list of other Windows-1252 letters, or else
 * copied as its own bytes. Bytes that do not decode pass through one at a time.
 */
#include "core/find/SearchFolding.h"

#include <array>
#include <optional>

#include "core/store/Windows1252.h"

namespace pebble {

namespace {

// U+00C0 to U+00FF folded, or nothing for the two signs among them (× ÷).
constexpr std::array<const char*, 64> latin1Letters = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i", //
    "d", "n", "o", "o", "o", "o", "o", nullptr, "o", "u", "u", "u", "u", "y", "th", "ss", //
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i", //
    "d", "n", "o", "o", "o", "o", "o", nullptr, "o", "u", "u", "u", "u", "y", "th", "y", //
};

// The letters Windows-1252 holds beyond Latin-1.
const char* OtherLetter(char32_t c)
{
    // Upper and lower case of each pair fold alike; ÿ is already covered by the Latin-1 table.
    switch (c) {
    case U'\u0152':
    case U'\u0153':
        return "oe";
    case U'\u0160':
    case U'\u0161':
        return "s";
    case U'\u017D':
    case U'\u017E':
        return "z";
    case U'\u0178':
        return "y";
    default:
        return nullptr;
    }
}

bool IsCombiningMark(char32_t c)
{
    // The Combining Diacritical Marks block.
    return c >= U'\u0300' && c <= U'\u036F';
}

} // namespace

void AppendFoldedForSearch(std::string& out, std::string_view text)
{
    while (!text.empty()) {
        // A run of ASCII, the most of any text, copied whole and lowered in place.
        std::size_t run = 0;
        while (run < text.size() && static_cast<unsigned char>(text[run]) < 0x80)
            ++run;
        if (run > 0) {
            const std::size_t from = out.size();
            out.append(text.substr(0, run));
            for (std::size_t i = from; i < out.size(); ++i)
                out[i] = out[i] >= 'A' && out[i] <= 'Z' ? static_cast<char>(out[i] - 'A' + 'a') : out[i];
            text.remove_prefix(run);
            continue;
        }
        // `before` keeps the text ahead of the code point, so after a successful read the
        // difference in sizes is the bytes just taken; on failure one raw byte is copied and
        // skipped.
        const std::string_view before = text;
        const std::optional<char32_t> c = TakeCodePoint(text);
        if (!c) {
            out += before.front();
            text.remove_prefix(1);
            continue;
        }
        if (IsCombiningMark(*c))
            continue;
        // The index is the code point minus 0xC0; e.g. U+00E9 gives 41, the "e" in the third row.
        const char* folded = *c >= U'\u00C0' && *c <= U'\u00FF' ? latin1Letters[*c - U'\u00C0'] : OtherLetter(*c);
        if (folded != nullptr)
            out += folded;
        else
            out += before.substr(0, before.size() - text.size());
    }
}

std::string FoldForSearch(std::string_view text)
{
    std::string out;
    // The input length is only a first guess at the size of the folded text.
    out.reserve(text.size());
    AppendFoldedForSearch(out, text);
    return out;
}

} // namespace pebble

/*
 * Builds the iCalendar text pieces: escaping TEXT values, finding the first character such a value
 * cannot hold, and writing content lines folded at 75 octets with CR LF ends. Callers check text
 * with FirstCharacterIcalCannotCarry, escape it, then append it with AppendContentLine.
 */
#include "core/ical/ContentLines.h"

#include <cstdio>

#include "core/store/Windows1252.h"

namespace pebble {

namespace {

constexpr std::size_t foldAt = 75;

bool IsContinuationByte(char c)
{
    // UTF-8 continuation bytes have the bit form 10xxxxxx.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string EscapedText(std::string_view text)
{
    std::string escaped;
    // Eight spare bytes for escapes; more escapes only make the string grow.
    escaped.reserve(text.size() + 8);
    for (const char c : text) {
        switch (c) {
        case '\\':
        case ';':
        case ',':
            escaped += '\\';
            escaped += c;
            break;
        case '\n':
            escaped += "\\n";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::optional<std::string> FirstCharacterIcalCannotCarry(std::string_view text)
{
    while (!text.empty()) {
        // Printable ASCII, the bulk of every text, needs no decoding.
        const unsigned char first = static_cast<unsigned char>(text.front());
        // Tab and line feed are the only control characters let through; EscapedText later writes
        // the line feed as "\n".
        if ((first >= 0x20 && first < 0x7F) || first == '\t' || first == '\n') {
            text.remove_prefix(1);
            continue;
        }
        const std::optional<char32_t> c = TakeCodePoint(text);
        if (!c)
            return "bytes that are not UTF-8";
        // Only C0 controls other than tab and line feed, and DEL, are refused; e.g. a bell
        // character gives "U+0007".
        if ((*c < 0x20 && *c != U'\t' && *c != U'\n') || *c == 0x7F) {
            char name[8];
            std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(*c));
            return std::string(name);
        }
    }
    return std::nullopt;
}

void AppendContentLine(std::string& out, std::string_view name, std::string_view value)
{
    // Most lines need no folding: they go straight into `out`.
    const std::size_t start = out.size();
    out.append(name).append(1, ':').append(value);
    // Length is counted from `start`, so text already in `out` does not count toward the fold.
    if (out.size() - start > foldAt) {
        const std::string line = out.substr(start);
        out.resize(start);
        std::size_t room = foldAt;
        std::string_view rest = line;
        while (rest.size() > room) {
            // Back off from the cut while it lands on a continuation byte; e.g. a two-byte é at
            // bytes 74 and 75 moves the cut to 74, so é starts the next line.
            std::size_t cut = room;
            while (cut > 0 && IsContinuationByte(rest[cut]))
                --cut;
            out.append(rest.substr(0, cut)).append("\r\n ");
            rest.remove_prefix(cut);
            // Each continuation line begins with one blank that counts toward the 75, leaving 74
            // octets of content.
            room = foldAt - 1;
        }
        out.append(rest);
    }
    out.append("\r\n");
}

} // namespace pebble

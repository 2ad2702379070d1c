/*
 * Escapes and unescapes one field of a line, each undoing the other. Writing turns every
 * backslash, tab, line feed and carriage return into a two-character sequence. Reading accepts
 * those four sequences and no others.
 */
#include "core/common/EscapedField.h"

namespace pebble {

std::string EscapedField(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '\\': escaped += "\\\\"; break;
        case '\t': escaped += "\\t"; break;
        case '\n': escaped += "\\n"; break;
        case '\r': escaped += "\\r"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::optional<std::string> UnescapedField(std::string_view text)
{
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            plain += text[i];
            continue;
        }
        // A backslash at the very end has nothing after it, which makes the field unreadable.
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
        case '\\': plain += '\\'; break;
        case 't': plain += '\t'; break;
        case 'n': plain += '\n'; break;
        case 'r': plain += '\r'; break;
        // Any other sequence, such as a backslash before x, fails the whole field rather than
        // being kept as it is.
        default: return std::nullopt;
        }
    }
    return plain;
}

} // namespace pebble

/*
 * Prepares text for balloons and desktop notifications. CutToCharacters counts UTF-8 characters by
 * their lead bytes. NotificationBody removes carriage returns and, for servers that read markup,
 * escapes the three markup characters.
 */
#include "core/shell/BalloonText.h"

namespace pebble {

namespace {

bool IsContinuationByte(char byte)
{
    // UTF-8 continuation bytes look like 10xxxxxx, so masking the top two bits and finding 10
    // marks a byte that belongs to the character before it.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

std::string CutToCharacters(std::string_view text, std::size_t limit)
{
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (IsContinuationByte(text[at]))
            continue;
        // The cut falls on the lead byte of character limit+1. For "éa" with limit 1, the two
        // bytes of "é" count as one character and the cut falls at 'a': two bytes are kept.
        if (characters == limit)
            return std::string(text.substr(0, at));
        ++characters;
    }
    return std::string(text);
}

std::string NotificationBody(std::string_view text, bool serverReadsMarkup)
{
    std::string body;
    body.reserve(text.size());
    for (const char c : text) {
        // Dropping every CR turns CRLF into LF. A lone CR is dropped as well and does not become a
        // line break.
        if (c == '\r')
            continue;
        if (serverReadsMarkup && c == '&')
            body += "&amp;";
        else if (serverReadsMarkup && c == '<')
            body += "&lt;";
        else if (serverReadsMarkup && c == '>')
            body += "&gt;";
        else
            body += c;
    }
    return body;
}

} // namespace pebble

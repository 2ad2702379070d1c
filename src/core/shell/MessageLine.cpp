/*
 * Flattens message text into one line for the error output, character by character.
 */
#include "core/shell/MessageLine.h"

namespace pebble {

std::string MessageLine(std::string_view text)
{
    std::string line;
    line.reserve(text.size() + 1);
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A CR LF pair is one break, so its LF is skipped.
        if (text.substr(at, 2) == "\r\n") {
            line += " - ";
            ++at;
        } else if (text[at] == '\r' || text[at] == '\n') {
            line += ' ';
        } else {
            line += text[at];
        }
    }
    line += '\n';
    return line;
}

} // namespace pebble

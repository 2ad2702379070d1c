#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pebble {

// A text as a field of a tab-separated line of the program's state files:
// backslash, tab, line feed and carriage return written as \\, \t, \n
// and \r, so that any text but a NUL stays on its line.
std::string EscapedField(std::string_view text);
// Nothing for a field with any other backslash sequence.
std::optional<std::string> UnescapedField(std::string_view field);

} // namespace pebble

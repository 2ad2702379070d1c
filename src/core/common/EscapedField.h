#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pebble {

// A field of a line in the program's own files, which may hold anything but
// a NUL and still stays on its line: a backslash, tab, line feed or carriage
// return is written "\\", "\t", "\n" or "\r".
std::string EscapedField(std::string_view text);
// Nothing for a backslash that starts none of those.
std::optional<std::string> UnescapedField(std::string_view text);

} // namespace pebble

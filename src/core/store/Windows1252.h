#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pebble {

// The data files hold Windows-1252, one byte per character; the program
// works in UTF-8. The five bytes that Windows-1252 leaves undefined (81, 8D,
// 8F, 90, 9D) stand for the control characters of the same number, so every
// byte reads back to itself and a file never changes by being loaded and saved.
std::string Utf8FromWindows1252(std::string_view bytes);

// The same into `out`, replacing what it held and keeping its room.
void AssignUtf8FromWindows1252(std::string& out, std::string_view bytes);

// Appends the text in Windows-1252 to `out`. False, with `out` cut back to
// where it was, when the text holds a character that Windows-1252 cannot
// hold or is not valid UTF-8.
bool AppendWindows1252(std::string& out, std::string_view text);

// The text in Windows-1252, or nothing when it cannot be held so.
std::optional<std::string> Windows1252FromUtf8(std::string_view text);

// Whether the data files can hold the text unchanged.
inline bool FitsWindows1252(std::string_view text) { return Windows1252FromUtf8(text).has_value(); }

} // namespace pebble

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

// The next code point of UTF-8 text (not empty), consumed; nothing, with the
// text untouched, when its bytes are not well-formed UTF-8 (overlong forms
// and surrogates included).
std::optional<char32_t> TakeCodePoint(std::string_view& text);

// The Windows-1252 byte of a character, or nothing when it has none.
std::optional<char> Windows1252Byte(char32_t c);

} // namespace pebble

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pebble {

// The pieces of iCalendar text (RFC 5545) that every file we write is made of.

// A TEXT value with its backslashes, semicolons, commas and line feeds escaped.
std::string EscapedText(std::string_view text);

// The first character a TEXT value may not hold (a control character other
// than tab and line feed, or bytes that are not UTF-8), named for a reader:
// "U+0007", or nothing when the text can be carried.
std::optional<std::string> FirstCharacterIcalCannotCarry(std::string_view text);

// Appends "name:value" as one content line ending in CR LF, folded so that
// no line passes 75 octets: a continuation starts with one blank, and no
// UTF-8 character is split between two lines.
void AppendContentLine(std::string& out, std::string_view name, std::string_view value);

} // namespace pebble

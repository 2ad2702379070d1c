#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pebble {

// Stands for bytes that are not well-formed UTF-8: no character can be named there.
inline constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

// The first character of a description or place that Appointments.txt cannot
// hold, as UTF-8 text ("@", "\n", "→"), or nothing when the text can be
// stored unchanged. "@" separates the line's fields, a line feed ends the
// line, and the file holds Windows-1252 only; a lone CR is stored as it is.
// Where the text is no valid UTF-8 the answer is ReplacementCharacter.
// The line writer refuses exactly these texts.
std::optional<std::string> FirstUnstorableCharacter(std::string_view text);

} // namespace pebble

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pebble {

// Why the add dialog refuses its description and place, or nothing when the
// appointments file can hold both unchanged. An "@" in either comes first,
// in its own words; then the first character the file cannot hold, in the
// description before the place.
std::optional<std::string> TextRefusal(std::string_view description, std::string_view place);

// One character (UTF-8) named so that a message shows it even when it is
// invisible: line ends and tabs in words, other control characters by their
// code, the rest in quotes, with their code when they are not plain ASCII.
std::string CharacterName(std::string_view character);

} // namespace pebble

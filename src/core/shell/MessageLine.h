#pragma once

#include <string>
#include <string_view>

namespace pebble {

// A message box's text as one line of the error output, for when no box can
// be shown any more: its lines joined with " - ", any stray CR or LF a blank,
// and a line feed at the end.
std::string MessageLine(std::string_view text);

} // namespace pebble

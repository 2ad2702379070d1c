#pragma once

#include <string>
#include <string_view>

namespace pebble {

// The About box's twelve lines, CR LF between them and none after the last:
// the credit line with the program's version, the tips, the contact line.
std::string AboutText(std::string_view version);

} // namespace pebble

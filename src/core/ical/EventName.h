#pragma once

#include <string>
#include <string_view>

#include "core/common/Date.h"

namespace pebble {

// How the messages of import and export name an event: its summary in
// quotes, any control character in it shown as its code point so that it
// cannot upset a terminal ("Dentist"), and its start when known: "Dentist"
// at 09:30 12/03/2004.
std::string EventName(std::string_view summary);
std::string EventName(std::string_view summary, Date start);

} // namespace pebble

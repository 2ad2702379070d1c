#pragma once

#include <string_view>

namespace pebble {

// Every box of the add and recurrence dialogs carries this title.
inline constexpr std::string_view EditingBoxTitle = "pebbleJOURNAL";

// The recurrence dialog's answer to a repeat-until text that names no date.
inline constexpr std::string_view InvalidRecurDateText = "Invalid Recur Date";

} // namespace pebble

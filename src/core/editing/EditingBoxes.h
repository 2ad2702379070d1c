#pragma once

#include <string_view>

namespace pebble {

// Every box of the add and recurrence dialogs carries this title.
inline constexpr std::string_view EditingBoxTitle = "pebbleJOURNAL";

// The recurrence dialog's answer to a repeat-until text that names no date,
// with the forms it reads.
inline constexpr std::string_view InvalidRecurDateText
    = "Invalid Recur Date: type the last day of the series as dd/mm/yyyy (23/03/2027), as ddmmyyyy (23032027) "
      "or with the month's name (23 March 2027).";

} // namespace pebble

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

// A change whose appointment is no longer in the file (deleted or changed
// elsewhere meanwhile).
inline constexpr std::string_view ChangedAppointmentGoneText
    = "That appointment is no longer in the file: it was changed or deleted elsewhere.";

// The add dialog's answer to a day that names no date.
inline constexpr std::string_view UnreadableDayText
    = "The day is not a date: type it as 12/03/2024 or 12 March 2024.";

} // namespace pebble

#pragma once

#include <string_view>

namespace pebble {

// Every box of the add and recurrence dialogs carries this title.
inline constexpr std::string_view EditingBoxTitle = "pebbleJOURNAL";

// The recurrence dialog's answer to a repeat-until text that names no date.
inline constexpr std::string_view InvalidRecurDateText = "Invalid Recur Date";

// A change whose appointment is no longer in the file (deleted or changed
// elsewhere meanwhile).
inline constexpr std::string_view ChangedAppointmentGoneText
    = "That appointment is no longer in the file: it was changed or deleted elsewhere.";

// The add dialog's answer to a day that names no date.
inline constexpr std::string_view UnreadableDayText
    = "The day is not a date: type it as 12/03/2024 or 12 March 2024.";

} // namespace pebble

#pragma once

#include <cstddef>
#include <string_view>

namespace pebble {

// How many of a conflict copy's appointments Appointments.txt lacks: its
// lines, as a load splits them, that the file does not hold as often,
// compared byte for byte; blank lines are no appointments. Just what
// `comm -23` shows of the two files sorted.
std::size_t AppointmentsOnlyInCopy(std::string_view copy, std::string_view file);

} // namespace pebble

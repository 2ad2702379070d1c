#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/store/Appointment.h"

namespace pebble {

// The record's line in Appointments.txt, without its end; nothing when the
// file cannot hold its texts.
std::optional<std::string> LineOf(const Appointment& record);

// What the journal knows a line by: a hash of its exact bytes, never 0.
std::uint64_t LineHash(std::string_view line);

// The record a line the program wrote stands for. Raises the load's errors
// for a line that cannot be read.
Appointment RecordOfLine(std::string_view line);

} // namespace pebble

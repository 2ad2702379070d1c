#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/common/Date.h"
#include "core/state/JournalState.h"

namespace pebble {

inline constexpr const char* NoAppointmentsText = "No appointments on this day";

// The day's appointments in start order, one "hh:mm Description[ @ Place]"
// line each, CR LF between lines; "No appointments on this day" when none.
// The time of day of `day` plays no part.
std::string DayAppointmentsText(const JournalState& state, Date day);

// The slots of the day's appointments, in the order DayAppointmentsText
// lists them.
std::vector<std::size_t> DayAppointmentSlots(const JournalState& state, Date day);

// One appointment as one line: "Description[ @ Place] (hh:mm)".
std::string AppointmentLine(const JournalState& state, std::int16_t index);

} // namespace pebble

#pragma once

#include <optional>
#include <string>

#include "core/editing/AddAppointment.h"

namespace pebble {

// What the add dialog tells the user after creation: what was not made, or
// how many a series made; nothing for a single appointment made.
std::optional<std::string> CreationMessage(const CreationResult& result);

} // namespace pebble

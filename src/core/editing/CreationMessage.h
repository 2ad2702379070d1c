#pragma once

#include <optional>
#include <string>

#include "core/editing/AddAppointment.h"

namespace pebble {

// What the add dialog tells the user after creation, or nothing when every
// appointment asked for was made.
std::optional<std::string> CreationMessage(const CreationResult& result);

} // namespace pebble

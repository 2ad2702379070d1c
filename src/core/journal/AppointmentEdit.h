#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/store/Appointment.h"

namespace pebble {

// What the user changed in the change dialog; a field left empty stays as each chosen occurrence has it.
struct AppointmentEdit {
    std::optional<std::string> Description;
    std::optional<std::string> Place;
    std::optional<ReminderFlags> Reminders;
    std::int64_t MoveSeconds = 0; // the start moved by this much (time of day and/or day)
};

// `record` with the edit applied: only what the edit names changes.
Appointment Edited(const Appointment& record, const AppointmentEdit& edit);

} // namespace pebble

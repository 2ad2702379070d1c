#pragma once

namespace pebble {

// The data files in the data folder.
inline constexpr const char* AppointmentsFileName = "Appointments.txt";
inline constexpr const char* OptionsFileName = "Options.txt";
// Where the table goes while Appointments.txt exists but cannot be read.
inline constexpr const char* SideFileName = "Appointments.unsaved.txt";

} // namespace pebble

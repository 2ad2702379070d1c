#pragma once

#include <string>

#include "core/common/Date.h"
#include "core/editing/Recurrence.h"

namespace pebble {

// A confirmed recurrence as the add dialog's Recur button names it:
// "Weekly until 23/03/2027".
std::string RecurrenceText(Frequency frequency, Date repeatUntil);

// The repeat-until text a fresh recurrence dialog offers: three months on
// from the appointment's day, as "dd/mm/yyyy".
std::string DefaultRepeatUntilText(Date firstDay);

} // namespace pebble

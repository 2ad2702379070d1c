#pragma once

#include "core/common/Date.h"
#include "core/store/Appointment.h"

namespace pebble {

// A deleted appointment as the trash keeps it, with when it was deleted.
struct TrashedAppointment {
    Appointment record;
    Date deletedAt;
};

} // namespace pebble

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Date.h"
#include "core/common/NumberText.h"
#include "core/store/Appointment.h"
#include "core/store/UnreadAppointments.h"

namespace pebble {

// The state the windows share, in one place that each of them is handed.
struct JournalState {
    // Slots 0 to AppointmentCount - 1 are the appointments, in append order.
    // Slots above the count may hold stale records; the next append reuses them.
    std::vector<Appointment> AppointmentTable;
    std::int16_t AppointmentCount = 0;
    std::int32_t StartOfWeek = 0;          // 1: weeks start on Sunday; else Monday
    std::int16_t MessageBoxReminders = 0;  // 1: reminders as message boxes
    Date CurrentDate;
    std::int16_t MinuteGap = 0;            // time list step: 0 = 5, 1 = 15, 2 = 30 minutes
    Boolean Recurring = False;
    UnreadAppointments Unread;
};

} // namespace pebble

#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/common/Date.h"
#include "core/common/NumberText.h"

namespace pebble {

// The five reminder flags in record order: 5, 15, 30 minutes before,
// 1 hour before, at the start time.
using ReminderFlags = std::array<Boolean, 5>;

struct Appointment {
    std::string Description;
    Date StartDateAndTime;
    Boolean Remind0 = False;
    Boolean Remind1 = False;
    Boolean Remind2 = False;
    Boolean Remind3 = False;
    Boolean Remind4 = False;
    std::string Place;
    Boolean Deleted = False;

    // Builds the record from its texts. Raises the conversion error (13)
    // when the date or the time cannot be read; the texts are set by then.
    void Initialize(std::string_view myDesc, std::string_view myPlace, std::string_view myStartTime,
        std::string_view myStartDate, Boolean myRemind0, Boolean myRemind1, Boolean myRemind2, Boolean myRemind3,
        Boolean myRemind4);

    Boolean Remind(int index) const;

    friend bool operator==(const Appointment&, const Appointment&) = default;
};

} // namespace pebble

#pragma once

#include <optional>
#include <string>

#include "core/common/Date.h"
#include "core/ical/IcalValues.h"

namespace pebble {

// Turns the times of a calendar's events into this machine's wall-clock time.
class EventZones {
public:
    // Whether times with this TZID can be read.
    bool Knows(const std::string& tzid) const;

    // A floating time stays as it is; a UTC time and one with a TZID become
    // the wall-clock time of the machine's zone at that moment. Nothing when
    // the TZID is unknown.
    std::optional<Date> MachineWall(const IcalTime& time, const std::optional<std::string>& tzid) const;

    // A time (a rule's UNTIL) on the clock of an event that starts at
    // `start` with that TZID, where the rule is expanded: UTC for a UTC
    // start, the TZID's zone, or this machine's for a floating start.
    Date WallIn(const IcalTime& time, const IcalTime& start, const std::optional<std::string>& tzid) const;
};

} // namespace pebble

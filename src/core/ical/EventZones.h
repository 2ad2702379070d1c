#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/common/Date.h"
#include "core/ical/FileZone.h"
#include "core/ical/IcalParser.h"
#include "core/ical/IcalValues.h"

namespace pebble {

// Turns the times of a calendar's events into this machine's wall-clock
// time. A TZID names, first, a zone the calendar defines in a VTIMEZONE;
// else an IANA zone the system knows; else a Windows zone name, as the
// Unicode CLDR maps it to an IANA zone.
class EventZones {
public:
    explicit EventZones(const IcalComponent& calendar);

    // A floating time stays as it is; a UTC time and one with a TZID become
    // the wall-clock time of the machine's zone at that moment. Nothing when
    // the TZID is unknown.
    std::optional<Date> MachineWall(const IcalTime& time, const std::optional<std::string>& tzid) const;

    // A time (a rule's UNTIL) on the clock of an event that starts at
    // `start` with that TZID, where the rule is expanded: UTC for a UTC
    // start, the TZID's zone, or this machine's for a floating start.
    Date WallIn(const IcalTime& time, const IcalTime& start, const std::optional<std::string>& tzid) const;

private:
    // The system zone a TZID stands for, when it is not the file's own.
    std::optional<std::string> SystemZone(const std::string& tzid) const;

    std::map<std::string, FileZone> fileZones_;
};

} // namespace pebble

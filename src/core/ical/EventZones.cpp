#include "core/ical/EventZones.h"

#include "core/ical/SystemZones.h"

namespace pebble {

bool EventZones::Knows(const std::string& tzid) const
{
    return SystemKnowsZone(tzid);
}

std::optional<Date> EventZones::MachineWall(const IcalTime& time, const std::optional<std::string>& tzid) const
{
    if (time.utc)
        return MachineWallOf(MomentOfUtc(time.wall));
    if (!tzid || time.dateOnly)
        return time.wall;
    if (!Knows(*tzid))
        return std::nullopt;
    return MachineWallOf(MomentOfZoneWall(*tzid, time.wall));
}

} // namespace pebble

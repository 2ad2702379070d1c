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

Date EventZones::WallIn(const IcalTime& time, const IcalTime& start, const std::optional<std::string>& tzid) const
{
    if (!time.utc || start.utc)
        return time.wall;
    if (tzid && Knows(*tzid))
        return ZoneWallOf(*tzid, MomentOfUtc(time.wall));
    return MachineWallOf(MomentOfUtc(time.wall));
}

} // namespace pebble

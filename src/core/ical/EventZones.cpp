/*
 * Collects a calendar's VTIMEZONE definitions by TZID when built, then converts event times with
 * them. Each conversion tries, in turn, the file's own zone, a system zone of that name, and the
 * system zone that a Windows name maps to. UTC and floating times take short paths that skip the
 * TZID.
 */
#include "core/ical/EventZones.h"

#include "core/ical/SystemZones.h"
#include "core/ical/WindowsZones.h"

namespace pebble {

EventZones::EventZones(const IcalComponent& calendar)
{
    for (const IcalComponent& zone : calendar.components) {
        // Components that are not VTIMEZONE, or that have no TZID, are skipped; a zone that fails
        // to read is dropped, and emplace keeps the first definition of a repeated TZID.
        const IcalProperty* tzid = zone.name == "VTIMEZONE" ? zone.Find("TZID") : nullptr;
        if (!tzid)
            continue;
        if (std::optional<FileZone> read = FileZone::Read(zone))
            fileZones_.emplace(tzid->value, std::move(*read));
    }
}

std::optional<std::string> EventZones::SystemZone(const std::string& tzid) const
{
    if (SystemKnowsZone(tzid))
        return tzid;
    if (const std::optional<std::string_view> iana = IanaZoneOfWindowsName(tzid); iana && SystemKnowsZone(*iana))
        return std::string(*iana);
    return std::nullopt;
}

std::optional<Date> EventZones::MachineWall(const IcalTime& time, const std::optional<std::string>& tzid) const
{
    // A UTC time ignores any TZID.
    if (time.utc)
        return MachineWallOf(MomentOfUtc(time.wall));
    // Date-only values and floating times come back unchanged.
    if (!tzid || time.dateOnly)
        return time.wall;
    if (const auto file = fileZones_.find(*tzid); file != fileZones_.end())
        return MachineWallOf(file->second.MomentOfWall(time.wall));
    if (const std::optional<std::string> zone = SystemZone(*tzid))
        return MachineWallOf(MomentOfZoneWall(*zone, time.wall));
    // Nothing tells the caller that the TZID was found nowhere.
    return std::nullopt;
}

Date EventZones::WallIn(const IcalTime& time, const IcalTime& start, const std::optional<std::string>& tzid) const
{
    // Only a UTC time against a start that is not UTC needs converting; against a UTC start it
    // stays in UTC.
    if (!time.utc || start.utc)
        return time.wall;
    const std::int64_t moment = MomentOfUtc(time.wall);
    if (tzid) {
        if (const auto file = fileZones_.find(*tzid); file != fileZones_.end())
            return file->second.WallOf(moment);
        if (const std::optional<std::string> zone = SystemZone(*tzid))
            return ZoneWallOf(*zone, moment);
    }
    // A floating start, or a TZID found nowhere, falls back to the machine's zone.
    return MachineWallOf(moment);
}

} // namespace pebble

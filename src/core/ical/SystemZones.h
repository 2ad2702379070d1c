#pragma once

#include <cstdint>
#include <string_view>

#include "core/common/Date.h"

namespace pebble {

// Moments as seconds since 1970-01-01 00:00 UTC, and the wall-clock times
// that zones show for them. The system's zone database (TZif files) is read
// through the C library, which already knows every rule of it, past and future.

std::int64_t MomentOfUtc(Date utcWall);
Date UtcWallOf(std::int64_t moment);

// What this machine's clock shows at that moment (the zone of TZ, else the
// system's own).
Date MachineWallOf(std::int64_t moment);

// What a zone's clock shows at that moment. The zone must be known.
Date ZoneWallOf(std::string_view zone, std::int64_t moment);

// Whether the system has a zone of that IANA name ("Europe/Berlin").
bool SystemKnowsZone(std::string_view name);

// The moment a zone's clock shows that wall time. A time that the zone's
// clock skips (the hour a change to summer time leaves out) or shows twice
// is taken as the C library's mktime takes it. The zone must be known.
std::int64_t MomentOfZoneWall(std::string_view zone, Date wall);

} // namespace pebble

#pragma once

#include <cstdint>
#include <functional>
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

// The moment a clock shows `wall`, given the clock's offset from UTC (in
// seconds east) at any moment, as RFC 5545 (3.3.5) reads a local time: one
// the clock skips is read with the offset before the change (02:30 on the
// night New York's summer time begins is 03:30 EDT), one it shows twice is
// its first occurrence (01:30 on the night it ends is 01:30 EDT).
std::int64_t MomentOfWall(Date wall, const std::function<int(std::int64_t)>& offsetAt);

// The moment a zone's clock shows that wall time, read as MomentOfWall
// reads it. The zone must be known.
std::int64_t MomentOfZoneWall(std::string_view zone, Date wall);

} // namespace pebble

#pragma once

#include <cstdint>

#include "core/common/Date.h"

namespace pebble {

// A moment as the local clock shows it, with how far that clock was ahead of
// UTC then: the date and time alone name two moments in the hour that the
// clock repeats when summer time ends.
struct LocalTime {
    Date local;
    std::int32_t utcOffsetMinutes = 0;

    Date Utc() const { return local.AddMinutes(-utcOffsetMinutes); }
    bool operator==(const LocalTime&) const = default;
};

// Where "now" comes from. Logic asks a Clock, never the system directly,
// so tests can stand at any moment they like.
class Clock {
public:
    virtual ~Clock() = default;
    // Both read at once, so that they agree at the moment the offset changes.
    virtual LocalTime NowWithOffset() const = 0;
    Date Now() const { return NowWithOffset().local; }
};

// The system's local date and time.
class SystemClock final : public Clock {
public:
    LocalTime NowWithOffset() const override;
};

// The present moment in UTC, as a date-time read on a clock at Greenwich;
// for the time stamps of files that other programs read.
Date UtcNow();

} // namespace pebble

#pragma once

#include "core/common/Date.h"

namespace pebble {

// Where "now" comes from. Logic asks a Clock, never the system directly,
// so tests can stand at any moment they like.
class Clock {
public:
    virtual ~Clock() = default;
    virtual Date Now() const = 0;
};

// The system's local date and time.
class SystemClock final : public Clock {
public:
    Date Now() const override;
};

// The present moment in UTC, as a date-time read on a clock at Greenwich;
// for the time stamps of files that other programs read.
Date UtcNow();

} // namespace pebble

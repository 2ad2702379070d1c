#pragma once

#include "common/Date.h"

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

// A clock that stays where it was set.
class SetClock final : public Clock {
public:
    explicit SetClock(Date now)
        : now_(now)
    {
    }
    void Set(Date now) { now_ = now; }
    Date Now() const override { return now_; }

private:
    Date now_;
};

} // namespace pebble

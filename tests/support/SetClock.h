#pragma once

#include "core/common/Clock.h"

namespace pebble::testing {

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

} // namespace pebble::testing

#pragma once

#include "core/common/Clock.h"

namespace pebble::testing {

// A clock that stays where it was set; on UTC unless set with an offset.
class SetClock final : public Clock {
public:
    explicit SetClock(Date now)
        : now_ { now }
    {
    }
    void Set(Date now) { now_ = { now }; }
    void Set(LocalTime now) { now_ = now; }
    LocalTime NowWithOffset() const override { return now_; }

private:
    LocalTime now_;
};

} // namespace pebble::testing

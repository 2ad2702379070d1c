#include "core/reminders/NextMinuteDelay.h"

namespace pebble {

std::chrono::milliseconds DelayToNextMinute(Date now, std::chrono::milliseconds minute)
{
    // A tenth of a second past the boundary: a timer may fire a little early,
    // and the pass must find the new minute on the clock.
    const auto secondsLeft = 60 - now.Second();
    return minute * secondsLeft / 60 + minute / 600;
}

} // namespace pebble

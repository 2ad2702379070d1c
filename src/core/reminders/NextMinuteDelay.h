#pragma once

#include <chrono>

#include "core/common/Date.h"

namespace pebble {

// How long a timer set at `now` waits to fire just after the next clock
// minute begins, when a clock minute lasts `minute` of real time (a minute in
// the program; tests shorten it). `now` is to the whole second, so the timer
// fires between a tenth of a second and a little over a second into that
// minute, never before it.
std::chrono::milliseconds DelayToNextMinute(Date now, std::chrono::milliseconds minute);

} // namespace pebble

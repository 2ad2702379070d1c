#pragma once

#include <cstdint>
#include <string>

#include "core/common/Date.h"

namespace pebble {

// A day named by its distance n from today: 0 is "Today", positive n lies in
// the past (" 3 days ago"), negative n in the future (" 12 days from now").
// Days more than 31 away give the empty text.
std::string RelativeDayText(std::int16_t n);

// The phrase for `day` seen from `now`. The day difference is held to the
// 16-bit range rather than overflowing, since any day that far off gives the
// empty text anyway.
std::string RelativeDayText(Date day, Date now);

} // namespace pebble

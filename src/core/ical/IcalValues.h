#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/Date.h"

namespace pebble {

// A TEXT value with its escapes undone: "\n" and "\N" give a line feed,
// "\\", "\;", "\," their character; a backslash before anything else stays.
std::string UnescapedText(std::string_view value);

// A DATE or DATE-TIME value as written.
struct IcalTime {
    Date wall;            // the date, at 00:00 for a DATE
    bool dateOnly = false; // a DATE: a whole day
    bool utc = false;     // ends in "Z"
};

// "20040312" (a DATE) or "20040312T093000" with an optional "Z"; nothing
// for anything else or a day that does not exist. A leap second counts as
// the last second of its minute.
std::optional<IcalTime> ReadIcalTime(std::string_view value);

// A DURATION ("-PT15M", "P1D", "P1W", "-P0DT1H0M0S") in seconds, or nothing.
std::optional<std::int64_t> ReadIcalDuration(std::string_view value);

} // namespace pebble

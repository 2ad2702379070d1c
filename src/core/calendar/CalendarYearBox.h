#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/common/Date.h"

namespace pebble {

// The text the calendar's year box must show instead of `text`, or nothing
// when the text stays. The box is judged by the number its text begins with,
// and it takes every year its spinner can show (YearScrollRange), so that a
// click on a day always gets the year the grid was drawn for. Any other
// number gives way to the current year.
std::optional<std::string> CalendarYearBoxReplacement(std::string_view text, Date now);

} // namespace pebble

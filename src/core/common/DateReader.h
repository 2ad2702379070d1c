#pragma once

#include <optional>
#include <string_view>

#include "core/common/Date.h"

namespace pebble {

// Reads a date text to midnight of that day. Blanks around the text are
// ignored. Accepted forms:
//   "12/03/2004", "1/3/2004"     day, month, four-digit year, day first
//   "12032004"                   the same run together, eight digits
//   "9 September 2004"           day, English month name, four-digit year
//   "Thursday, 9 September 2004" the long date form; the weekday must fit
// A day that does not exist (31/02/2004) is no date.
std::optional<Date> TryReadDate(std::string_view text);

// As TryReadDate, raising the conversion error (13) when there is no date.
Date ReadDate(std::string_view text);

} // namespace pebble

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/common/Date.h"

namespace pebble {

// The years the year box takes as typed.
inline constexpr int YearBoxFirst = 2000;
inline constexpr int YearBoxLast = 2050;

// The text the year box must show instead of `text`, or nothing when the text
// stays. The box is judged by the number its text begins with: one outside
// 2000 to 2050 gives way to the current year. The current year always stands,
// even outside that range, so that putting it back is the end of it.
std::optional<std::string> YearBoxReplacement(std::string_view text, Date now);

// The year scroll bar's range of years: 2000 to 2100, widened to take in the
// current year, so that going to today always reaches it.
struct YearRange {
    int First = 0;
    int Last = 0;

    friend bool operator==(const YearRange&, const YearRange&) = default;
};
YearRange YearScrollRange(Date now);

// A year as the year scroll bar writes it into the year box: the last four
// characters of its number text, "2004" for 2004.
std::string YearTextFromScroll(int year);

} // namespace pebble

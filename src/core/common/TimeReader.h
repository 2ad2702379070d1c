#pragma once

#include <optional>
#include <string_view>

namespace pebble {

struct TimeOfDay {
    int hour;   // 0 to 23
    int minute;
    int second;
    friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

// Reads a time of day. Blanks around the text are ignored. Accepted forms:
//   "09:30", "9:30", "21:05:10"      24-hour clock, seconds optional
//   "9:00 AM", "12:15 pm", "9:00PM"  12-hour clock (12 AM is just after
//                                    midnight, 12 PM just after noon)
// Minutes and seconds take two digits; seconds are 0 when not given.
std::optional<TimeOfDay> TryReadTime(std::string_view text);

// As TryReadTime, raising the conversion error (13) when there is no time.
TimeOfDay ReadTime(std::string_view text);

} // namespace pebble

/*
 * Names a day by its distance from now, using fixed phrases for the common distances and a counted
 * phrase for anything else within 31 days either way.
 */
#include "core/calendar/RelativeDayText.h"

#include <algorithm>
#include <limits>

#include "core/common/NumberText.h"

namespace pebble {

std::string RelativeDayText(std::int16_t n)
{
    switch (n) {
    case 0:
        return "Today";
    case -1:
        return "Tomorrow";
    case -2:
        return "The day after tomorrow";
    case -7:
        return "A week from today";
    case -14:
        return "A fortnight from today";
    case 1:
        return "Yesterday";
    case 2:
        return "The day before yesterday";
    case 7:
        return "A week ago";
    case 14:
        return "A fortnight ago";
    default:
        break;
    }
    // Reached only for distances without a fixed phrase, such as -3 or 20.
    if (n >= -31 && n <= -1)
        return NumberText(-n) + " days from now";
    if (n >= 1 && n <= 31)
        return NumberText(n) + " days ago";
    return {};
}

std::string RelativeDayText(Date day, Date now)
{
    constexpr std::int64_t lowest = std::numeric_limits<std::int16_t>::min();
    constexpr std::int64_t highest = std::numeric_limits<std::int16_t>::max();
    // DayDifference(day, now) is now minus day, so a past day gives positive n; a difference of
    // 40000 clamps to 32767 instead of wrapping in the cast, and still gives the empty text.
    return RelativeDayText(static_cast<std::int16_t>(std::clamp(DayDifference(day, now), lowest, highest)));
}

} // namespace pebble

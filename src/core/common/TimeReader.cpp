/*
 * Reads a time by taking, in order, the hour, a colon, two-digit minutes, optional seconds and an
 * optional AM/PM suffix. ReadTime turns a failure into the type-mismatch error.
 */
#include "core/common/TimeReader.h"

#include "core/common/Error.h"
#include "core/common/TextScan.h"

namespace pebble {

std::optional<TimeOfDay> TryReadTime(std::string_view text)
{
    text = TrimBlanks(text);
    TimeOfDay time { 0, 0, 0 };
    if (!TakeDigits(text, 1, 2, time.hour) || !TakeChar(text, ':') || !TakeDigits(text, 2, 2, time.minute))
        return std::nullopt;
    // A colon here must be followed by two digits, so "9:30:" is refused.
    if (TakeChar(text, ':') && !TakeDigits(text, 2, 2, time.second))
        return std::nullopt;
    if (time.minute > 59 || time.second > 59)
        return std::nullopt;
    SkipBlanks(text);
    // With no suffix the hour is on the 24-hour clock, so "24:00" is refused.
    if (text.empty())
        return time.hour <= 23 ? std::optional(time) : std::nullopt;

    const bool am = EqualsIgnoringCase(text, "AM");
    // The suffix must be the whole rest of the text, so "9:00 AMX" fails. The hour must also be 1
    // to 12, so "0:30 AM" fails.
    if ((!am && !EqualsIgnoringCase(text, "PM")) || time.hour < 1 || time.hour > 12)
        return std::nullopt;
    // hour % 12 turns 12 into 0: 12 AM gives 0, 12 PM gives 12, and 9 PM gives 21.
    time.hour = time.hour % 12 + (am ? 0 : 12);
    return time;
}

TimeOfDay ReadTime(std::string_view text)
{
    if (std::optional<TimeOfDay> time = TryReadTime(text))
        return *time;
    throw Error(ErrorNumber::TypeMismatch);
}

} // namespace pebble

/*
 * Reads three kinds of iCalendar property values: TEXT with its backslash escapes undone, DATE and
 * DATE-TIME values into an IcalTime, and DURATION values into a signed count of seconds. Each
 * reader takes a string_view and returns nothing, rather than throwing, when the text does not
 * fit.
 */
#include "core/ical/IcalValues.h"

#include <algorithm>
#include <cctype>

namespace pebble {

namespace {

// True only for a non-empty run of ASCII digits; the empty check comes last because the loop
// accepts an empty string.
bool Digits(std::string_view text)
{
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return !text.empty();
}

// Callers pass only text that Digits accepted, or at most nine digits, so the int cannot overflow.
int Number(std::string_view digits)
{
    int value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

} // namespace

std::string UnescapedText(std::string_view value)
{
    std::string text;
    text.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash at the very end is kept as it is, since there is no next character to pair
        // it with.
        if (value[i] != '\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        const char next = value[i + 1];
        if (next == 'n' || next == 'N')
            text += '\n';
        else if (next == '\\' || next == ';' || next == ',')
            text += next;
        else {
            // The backslash is kept and i is not advanced, so the next character is read on its
            // own: "a\q" comes out unchanged.
            text += '\\';
            continue;
        }
        ++i;
    }
    return text;
}

std::optional<IcalTime> ReadIcalTime(std::string_view value)
{
    IcalTime time;
    if (value.size() < 8 || !Digits(value.substr(0, 8)))
        return std::nullopt;
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (value.size() == 8) {
        time.dateOnly = true;
    } else {
        // The Z is dropped before the length check, so "20040312T093000" and "20040312T093000Z"
        // must both come to 15 characters.
        if (value.ends_with('Z') || value.ends_with('z')) {
            time.utc = true;
            value.remove_suffix(1);
        }
        if (value.size() != 15 || (value[8] != 'T' && value[8] != 't') || !Digits(value.substr(9)))
            return std::nullopt;
        hour = Number(value.substr(9, 2));
        minute = Number(value.substr(11, 2));
        second = std::min(Number(value.substr(13, 2)), 59);
    }
    // Month, day and time are not range-checked here; whatever FromParts refuses makes the whole
    // value nothing.
    const std::optional<Date> wall
        = Date::FromParts(Number(value.substr(0, 4)), Number(value.substr(4, 2)), Number(value.substr(6, 2)), hour, minute, second);
    if (!wall)
        return std::nullopt;
    time.wall = *wall;
    return time;
}

std::optional<std::int64_t> ReadIcalDuration(std::string_view value)
{
    int sign = 1;
    if (!value.empty() && (value[0] == '+' || value[0] == '-')) {
        sign = value[0] == '-' ? -1 : 1;
        value.remove_prefix(1);
    }
    // "-P1DT2H" gives sign -1; then 1D adds 86400, T switches to time units, and 2H adds 7200, for
    // a result of -93600.
    if (value.empty() || std::toupper(static_cast<unsigned char>(value[0])) != 'P')
        return std::nullopt;
    value.remove_prefix(1);
    std::int64_t seconds = 0;
    bool inTime = false;
    bool any = false;
    while (!value.empty()) {
        const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(value[0])));
        if (first == 'T' && !inTime) {
            inTime = true;
            value.remove_prefix(1);
            continue;
        }
        std::size_t digits = 0;
        // At most nine digits are read. A longer number leaves a digit where the unit should be,
        // and the value fails.
        while (digits < value.size() && digits < 9 && value[digits] >= '0' && value[digits] <= '9')
            ++digits;
        // No digits, or digits with no unit letter after them as in "PT5", make the value
        // unreadable.
        if (digits == 0 || digits == value.size())
            return std::nullopt;
        const std::int64_t amount = Number(value.substr(0, digits));
        const char unit = static_cast<char>(std::toupper(static_cast<unsigned char>(value[digits])));
        // W and D count only before T, and H, M and S only after it, so M here means minutes.
        if (!inTime && unit == 'W')
            seconds += amount * 7 * 86400;
        else if (!inTime && unit == 'D')
            seconds += amount * 86400;
        else if (inTime && unit == 'H')
            seconds += amount * 3600;
        else if (inTime && unit == 'M')
            seconds += amount * 60;
        else if (inTime && unit == 'S')
            seconds += amount;
        else
            return std::nullopt;
        any = true;
        value.remove_prefix(digits + 1);
    }
    // A bare "P" or "PT" has no amounts and reads as nothing.
    if (!any)
        return std::nullopt;
    return sign * seconds;
}

} // namespace pebble

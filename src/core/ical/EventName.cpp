/*
 * Names events in import and export messages: the summary in quotes with control bytes written as
 * "<U+00XX>", optionally followed by the start time and date.
 */
#include "core/ical/EventName.h"

#include <cstdio>

#include "core/common/DateText.h"

namespace pebble {

std::string EventName(std::string_view summary)
{
    std::string name = "\"";
    for (const char c : summary) {
        const auto byte = static_cast<unsigned char>(c);
        // Works byte by byte; multibyte UTF-8 passes through unchanged, since all of its bytes are
        // 0x80 or above.
        if (byte < 0x20 || byte == 0x7F) {
            char code[10];
            std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(byte));
            name += code;
        } else {
            name += c;
        }
    }
    return name + "\"";
}

std::string EventName(std::string_view summary, Date start)
{
    return EventName(summary) + " at " + Time24Text(start) + " " + DayMonthYearText(start);
}

} // namespace pebble

/*
 * Builds the tray icon's tip from the table: one pass finds today's nearest start still to come
 * and counts the others at its minute, then the helpers shorten the description and word the time
 * left.
 */
#include "core/shell/TrayTipText.h"

#include <cstdint>
#include <optional>

#include "core/common/DateText.h"
#include "core/shell/BalloonText.h"

namespace pebble {

namespace {

std::string Counted(std::int64_t count, const char* unit)
{
    // Adds "s" unless the count is 1, so "1 hour" but "2 hours".
    return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

// "now", "in 25 minutes", "in 2 hours", "in 1 hour 5 minutes"
std::string WhenText(std::int64_t minutes)
{
    if (minutes == 0)
        return "now";
    // For example, 65 minutes gives 1 hour and 5 minutes, "in 1 hour 5 minutes"; 120 gives "in 2
    // hours".
    const std::int64_t hours = minutes / 60;
    minutes %= 60;
    if (hours == 0)
        return "in " + Counted(minutes, "minute");
    return "in " + Counted(hours, "hour") + (minutes == 0 ? "" : " " + Counted(minutes, "minute"));
}

std::string ShortDescription(const std::string& description)
{
    const std::string cut = CutToCharacters(description, TrayTipDescriptionLimit);
    // Equal sizes mean nothing was cut, so only a shortened description gets "...".
    return cut.size() == description.size() ? cut : cut + "...";
}

} // namespace

std::string TrayTipText(const JournalState& state, Date now)
{
    std::optional<std::int16_t> next;
    int sameMinute = 0;
    std::int64_t minutesToNext = 0;
    for (std::int16_t row = 0; row < state.AppointmentCount; ++row) {
        const Date start = state.AppointmentTable[row].StartDateAndTime;
        const std::int64_t minutes = MinuteDifference(now, start);
        // Skips starts on other days and starts already past; a start in this very minute gives 0,
        // "now".
        if (!SameDay(now, start) || minutes < 0)
            continue;
        // A tie with the current earliest is only counted; the first row found at that minute
        // stays the one shown.
        if (next && minutes == minutesToNext) {
            ++sameMinute;
        } else if (!next || minutes < minutesToNext) {
            next = row;
            minutesToNext = minutes;
            sameMinute = 0;
        }
    }
    std::string tip = "pebbleJOURNAL\n";
    if (!next)
        return tip + "Nothing more today";
    const Appointment& appointment = state.AppointmentTable[*next];
    tip += "Next: " + Time24Text(appointment.StartDateAndTime) + " " + ShortDescription(appointment.Description);
    if (sameMinute > 0)
        tip += " and " + std::to_string(sameMinute) + " more";
    return tip + ", " + WhenText(minutesToNext);
}

} // namespace pebble

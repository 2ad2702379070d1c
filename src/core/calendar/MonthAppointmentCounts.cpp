/*
 * Counts the appointments on each day of one month in a single pass over the journal's appointment
 * table, and words a day's count for a screen reader.
 */
#include "core/calendar/MonthAppointmentCounts.h"

namespace pebble {

MonthAppointmentCounts CountMonthAppointments(const JournalState& state, Date inMonth)
{
    // Moves back to the 1st of the month, keeping inMonth's time of day; only its day number is
    // used.
    const Date first = inMonth.AddDays(1 - inMonth.Day());
    const std::int64_t firstDay = first.DayNumber();
    // The day numbers of the month run up to the first of the next one.
    const std::int64_t dayCount = first.AddMonths(1).DayNumber() - firstDay;
    MonthAppointmentCounts counts {};
    const auto count = static_cast<std::size_t>(state.AppointmentCount);
    for (std::size_t index = 0; index < count; ++index) {
        const std::int64_t offset = state.AppointmentTable[index].StartDateAndTime.DayNumber() - firstDay;
        // Offset 0 is day 1, hence the + 1; appointments before the 1st or past the month's last
        // day are skipped.
        if (offset >= 0 && offset < dayCount)
            ++counts[static_cast<std::size_t>(offset) + 1];
    }
    return counts;
}

std::string AppointmentCountText(int count)
{
    if (count == 0)
        return "no appointments";
    return std::to_string(count) + (count == 1 ? " appointment" : " appointments");
}

} // namespace pebble

/*
 * Words a confirmed recurrence for the Recur button and proposes a default end date, both through
 * DayMonthYearText.
 */
#include "core/editing/RecurrenceText.h"

#include <array>

#include "core/common/DateText.h"

namespace pebble {

std::string RecurrenceText(Frequency frequency, Date repeatUntil)
{
    // In the order of Frequency.
    constexpr std::array<const char*, 5> how { "Daily", "Weekly", "Fortnightly", "Monthly", "Yearly" };
    // The array is indexed by the enum's value, so each new Frequency needs its word at the same
    // position.
    return std::string(how[static_cast<std::size_t>(frequency)]) + " until " + DayMonthYearText(repeatUntil);
}

std::string DefaultRepeatUntilText(Date firstDay) { return DayMonthYearText(firstDay.AddMonths(3)); }

} // namespace pebble

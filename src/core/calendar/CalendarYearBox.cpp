/*
 * Checks the calendar year box's text against the years the spinner can show, and gives the
 * current year as four digits when the text falls outside them.
 */
#include "core/calendar/CalendarYearBox.h"

#include "core/common/DateText.h"
#include "core/common/NumberText.h"
#include "core/longview/YearBox.h"

namespace pebble {

std::optional<std::string> CalendarYearBoxReplacement(std::string_view text, Date now)
{
    const double year = NumericValue(text);
    const YearRange years = YearScrollRange(now);
    // Both ends count as inside, so a year equal to First or Last keeps its text.
    if (year >= years.First && year <= years.Last)
        return std::nullopt;
    return FourDigitYearText(now);
}

} // namespace pebble

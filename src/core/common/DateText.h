#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/common/Date.h"

namespace pebble {

// `value` (not negative) in at least `width` digits, zeros in front.
void AppendDigits(std::string& out, int value, int width);

std::string_view WeekdayName(Weekday day);   // "Monday"
std::string_view MonthName(int month);       // "January" for 1
std::optional<int> MonthFromName(std::string_view name); // any letter case

std::string LongDateText(Date date);          // "dddd, d mmmm yyyy": Thursday, 9 September 2004
std::string Time24Text(Date date);            // "hh:mm": 09:30
std::string DayMonthYearText(Date date);      // "dd/mm/yyyy": 12/03/2004
std::string Time12Text(Date date);            // "h:mm AMPM": 9:00 AM, 12:15 PM
std::string FourDigitYearText(Date date);     // "yyyy": 2004
std::string DateTimeStamp(Date date);         // "yyyymmddThhmmss": 20040312T093000, as iCalendar writes a local time

} // namespace pebble

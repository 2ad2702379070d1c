/*
 * Formats dates and times as fixed texts made of English weekday and month names and zero-padded
 * digit runs, and looks month names up in reverse. Every formatter builds one string through
 * AppendDigits, which collects the digits backwards in a buffer and then writes them in order.
 */
#include "core/common/DateText.h"

#include <array>

#include "core/common/TextScan.h"

namespace pebble {

namespace {

constexpr std::array<std::string_view, 7> weekdayNames = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"
};
constexpr std::array<std::string_view, 12> monthNames = {
    "January", "February", "March", "April", "May", "June",
    "July", "August", "September", "October", "November", "December"
};

} // namespace

void AppendDigits(std::string& out, int value, int width)
{
    // Twelve places hold every digit of an int; the do loop writes at least one digit, so 0 gives
    // "0".
    std::array<char, 12> digits {};
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    // Zeros are added only up to width, and a longer value is never cut: year 12345 at width 4
    // keeps all five digits.
    for (int i = count; i < width; ++i)
        out += '0';
    while (count > 0)
        out += digits[--count];
}

// Weekday values 0 to 6 index the table directly, while month 1 to 12 is shifted down by one.
std::string_view WeekdayName(Weekday day) { return weekdayNames[static_cast<int>(day)]; }

std::string_view MonthName(int month) { return monthNames[month - 1]; }

std::optional<int> MonthFromName(std::string_view name)
{
    for (int i = 0; i < 12; ++i) {
        // The comparison ignores letter case, so "march" and "MARCH" both give 3.
        if (EqualsIgnoringCase(name, monthNames[i]))
            return i + 1;
    }
    return std::nullopt;
}

std::string LongDateText(Date date)
{
    const CivilDay c = date.Civil();
    std::string out(WeekdayName(date.DayOfWeek()));
    out += ", ";
    // The long form does not pad the day, so 9 stays "9".
    AppendDigits(out, c.day, 1);
    out += ' ';
    out += MonthName(c.month);
    out += ' ';
    AppendDigits(out, c.year, 4);
    return out;
}

std::string Time24Text(Date date)
{
    std::string out;
    AppendDigits(out, date.Hour(), 2);
    out += ':';
    AppendDigits(out, date.Minute(), 2);
    return out;
}

std::string DayMonthYearText(Date date)
{
    const CivilDay c = date.Civil();
    std::string out;
    AppendDigits(out, c.day, 2);
    out += '/';
    AppendDigits(out, c.month, 2);
    out += '/';
    AppendDigits(out, c.year, 4);
    return out;
}

std::string Time12Text(Date date)
{
    const int hour = date.Hour();
    std::string out;
    // Hours 0 and 12 both show as 12: 00:15 is "12:15 AM" and 12:15 is "12:15 PM".
    AppendDigits(out, hour % 12 == 0 ? 12 : hour % 12, 1);
    out += ':';
    AppendDigits(out, date.Minute(), 2);
    out += hour < 12 ? " AM" : " PM";
    return out;
}

std::string FourDigitYearText(Date date)
{
    std::string out;
    AppendDigits(out, date.Year(), 4);
    return out;
}

std::string DateTimeStamp(Date date)
{
    const CivilDay civil = date.Civil();
    std::string text;
    // No separators are written: 12 March 2004 at 09:30:00 becomes "20040312T093000".
    AppendDigits(text, civil.year, 4);
    AppendDigits(text, civil.month, 2);
    AppendDigits(text, civil.day, 2);
    text += 'T';
    AppendDigits(text, date.Hour(), 2);
    AppendDigits(text, date.Minute(), 2);
    AppendDigits(text, date.Second(), 2);
    return text;
}

} // namespace pebble

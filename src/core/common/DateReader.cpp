/*
 * Reads date texts in the numeric, named-month and long forms, chosen by the characters present: a
 * comma means the long form, a blank the named-month form, and anything else the numeric form.
 * Each reader takes its parts with the TextScan helpers and leaves the final check of the day to
 * Date::FromParts.
 */
#include "core/common/DateReader.h"

#include "core/common/DateText.h"
#include "core/common/Error.h"
#include "core/common/TextScan.h"

namespace pebble {

namespace {

std::optional<Date> ReadNumericDate(std::string_view text)
{
    int day = 0;
    int month = 0;
    int year = 0;
    // The slash form takes a one- or two-digit day and month and a four-digit year, with nothing
    // after them.
    if (text.find('/') == std::string_view::npos) {
        // Without slashes, only exactly eight digits count: two for the day, two for the month and
        // four for the year.
        if (text.size() != 8)
            return std::nullopt;
        std::string_view dayDigits = text.substr(0, 2);
        std::string_view monthDigits = text.substr(2, 2);
        std::string_view yearDigits = text.substr(4);
        if (!TakeDigits(dayDigits, 2, 2, day) || !TakeDigits(monthDigits, 2, 2, month)
            || !TakeDigits(yearDigits, 4, 4, year))
            return std::nullopt;
    } else if (!TakeDigits(text, 1, 2, day) || !TakeChar(text, '/') || !TakeDigits(text, 1, 2, month)
        || !TakeChar(text, '/') || !TakeDigits(text, 4, 4, year) || !text.empty()) {
        return std::nullopt;
    }
    return Date::FromParts(year, month, day);
}

// "9 September 2004": the day, blanks, the month name, blanks, the year.
std::optional<Date> ReadNamedMonthDate(std::string_view text)
{
    int day = 0;
    int year = 0;
    // At least one blank must lie between the day and the month name.
    if (!TakeDigits(text, 1, 2, day) || SkipBlanks(text) == 0)
        return std::nullopt;
    // The month name ends at the next blank or tab; a text without one after the name has no year.
    const std::size_t nameEnd = text.find_first_of(" \t");
    if (nameEnd == std::string_view::npos)
        return std::nullopt;
    const std::optional<int> month = MonthFromName(text.substr(0, nameEnd));
    text.remove_prefix(nameEnd);
    SkipBlanks(text);
    if (!month || !TakeDigits(text, 4, 4, year) || !text.empty())
        return std::nullopt;
    return Date::FromParts(year, *month, day);
}

// "Thursday, 9 September 2004": a weekday that contradicts the date makes no date.
std::optional<Date> ReadLongDate(std::string_view text)
{
    const std::size_t comma = text.find(',');
    const std::string_view weekday = text.substr(0, comma);
    std::optional<Date> date = ReadNamedMonthDate(TrimBlanks(text.substr(comma + 1)));
    // The weekday is compared, in any letter case, with the day the date falls on; a date that
    // reads without fault still fails if they differ.
    if (!date || !EqualsIgnoringCase(weekday, WeekdayName(date->DayOfWeek())))
        return std::nullopt;
    return date;
}

} // namespace

std::optional<Date> TryReadDate(std::string_view text)
{
    text = TrimBlanks(text);
    // A text of blanks alone is no date.
    if (text.empty())
        return std::nullopt;
    if (text.find(',') != std::string_view::npos)
        return ReadLongDate(text);
    if (text.find_first_of(" \t") != std::string_view::npos)
        return ReadNamedMonthDate(text);
    return ReadNumericDate(text);
}

Date ReadDate(std::string_view text)
{
    if (std::optional<Date> date = TryReadDate(text))
        return *date;
    // The failure is raised as TypeMismatch, number 13.
    throw Error(ErrorNumber::TypeMismatch);
}

} // namespace pebble

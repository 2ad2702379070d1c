/*
 * Judges the text in the year box, sets the year scroll bar's range, and writes a scrolled year
 * back as text.
 */
#include "core/longview/YearBox.h"

#include <algorithm>

#include "core/common/DateText.h"
#include "core/common/NumberText.h"

namespace pebble {

namespace {

constexpr int YearScrollFirst = 2000;
constexpr int YearScrollLast = 2100;

} // namespace

std::optional<std::string> YearBoxReplacement(std::string_view text, Date now)
{
    const double year = NumericValue(text);
    // For example, 1999 is replaced by the current year's text, unless 1999 is the current year.
    if ((year >= YearBoxFirst && year <= YearBoxLast) || year == now.Year())
        return std::nullopt;
    return FourDigitYearText(now);
}

YearRange YearScrollRange(Date now)
{
    return { std::min(YearScrollFirst, now.Year()), std::max(YearScrollLast, now.Year()) };
}

std::string YearTextFromScroll(int year)
{
    const std::string number = NumberText(year);
    // Keeps at most the last four characters; a shorter number text is kept whole.
    return number.substr(number.size() - std::min<std::size_t>(4, number.size()));
}

} // namespace pebble

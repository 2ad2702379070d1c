/*
 * Implements the day-count date. Civil year, month and day convert to and from days since 1970
 * through 400-year eras of 146097 days, with each year counted from March so that February's leap
 * day falls last. FromParts checks every part before it builds a Date. Adding and subtracting work
 * on the day count and the seconds of the day, and go through civil parts only where months
 * matter.
 */
#include "core/common/Date.h"

namespace pebble {

namespace {

// Floor division, so that dates before 1970 split into days and seconds correctly.
constexpr std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    // Integer division truncates toward zero; this rounds down instead, so FloorDiv(-1, 86400) is
    // -1, not 0.
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian date, counted in 400-year eras.
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d)
{
    // January and February count with the year before, which puts the leap day at the end of the
    // counted year.
    y -= m <= 2;
    const std::int64_t era = FloorDiv(y, 400);
    const std::int64_t yearOfEra = y - era * 400;
    // (153 * mp + 2) / 5 counts the days before March-based month mp: 0 for March, 31 for April,
    // 61 for May.
    const std::int64_t dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Subtracting 719468 makes 1 January 1970 day 0.
    return era * 146097 + dayOfEra - 719468;
}

struct WideCivil {
    std::int64_t year;
    int month;
    int day;
};

constexpr WideCivil CivilFromDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t dayOfEra = z - era * 146097;
    // yearOfEra is the March-based year within the era, 0 to 399; the subtracted terms take out
    // the leap days so that dividing by 365 lands on the right year.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the next civil year, hence the + 1.
    return { yearOfEra + era * 400 + (month <= 2), month, day };
}

} // namespace

bool IsLeapYear(std::int64_t year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(std::int64_t year, int month)
{
    static constexpr int lengths[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    // month must be 1 to 12; FromParts checks this before calling.
    return month == 2 && IsLeapYear(year) ? 29 : lengths[month - 1];
}

std::optional<Date> Date::FromParts(int year, int month, int day, int hour, int minute, int second)
{
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    return Date(DaysFromCivil(year, month, day), hour * 3600 + minute * 60 + second);
}

CivilDay Date::Civil() const
{
    const WideCivil c = CivilFromDays(days_);
    return { static_cast<int>(c.year), c.month, c.day };
}

Weekday Date::DayOfWeek() const
{
    // 1 January 1970 was a Thursday.
    return static_cast<Weekday>((days_ % 7 + 7 + 4) % 7);
}

int Date::WeekdayNumber(Weekday firstDay) const
{
    const int offset = static_cast<int>(DayOfWeek()) - static_cast<int>(firstDay);
    // offset runs from -6 to 6; for a Sunday-first week, Saturday gives offset 6 and number 7.
    return (offset + 7) % 7 + 1;
}

Date Date::AddMonths(std::int64_t n) const
{
    const WideCivil c = CivilFromDays(days_);
    // Counting months from year 0 makes the year's rollover a floor division: December 2004 plus
    // one gives index 24060, which is year 2005, month 1.
    const std::int64_t monthIndex = c.year * 12 + (c.month - 1) + n;
    const std::int64_t year = FloorDiv(monthIndex, 12);
    const int month = static_cast<int>(monthIndex - year * 12) + 1;
    const int lastDay = DaysInMonth(year, month);
    // 31 January 2004 plus one month becomes 29 February.
    return Date(DaysFromCivil(year, month, c.day < lastDay ? c.day : lastDay), seconds_);
}

Date Date::AddSeconds(std::int64_t n) const
{
    const std::int64_t total = seconds_ + n;
    const std::int64_t days = FloorDiv(total, SecondsPerDay);
    // FloorDiv keeps the seconds of the day within 0 to 86399: 00:00:30 minus 60 seconds becomes
    // the previous day at second 86370.
    return Date(days_ + days, static_cast<int>(total - days * SecondsPerDay));
}

std::int64_t MonthDifference(Date a, Date b)
{
    const CivilDay ca = a.Civil();
    const CivilDay cb = b.Civil();
    return 12 * (std::int64_t { cb.year } - ca.year) + (cb.month - ca.month);
}

std::int64_t MinuteDifference(Date a, Date b)
{
    // Both sides drop their seconds first, so 10:00:59 to 10:01:00 counts as one minute.
    const std::int64_t aMinutes = a.DayNumber() * 1440 + a.SecondOfDay() / 60;
    const std::int64_t bMinutes = b.DayNumber() * 1440 + b.SecondOfDay() / 60;
    return bMinutes - aMinutes;
}

std::int64_t SecondDifference(Date a, Date b)
{
    return (b.DayNumber() - a.DayNumber()) * Date::SecondsPerDay + (b.SecondOfDay() - a.SecondOfDay());
}

} // namespace pebble

#pragma once

#include <compare>
#include <cstdint>
#include <optional>

namespace pebble {

enum class Weekday : int { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

struct CivilDay {
    int year;
    int month; // 1 to 12
    int day;   // 1 to 31
};

// A local civil date and time to the whole second, without time zone.
// Held as a count of days since 1 January 1970 and the seconds of that day,
// so that comparing and moving by days or seconds is plain integer work.
// Calendar rules are the proleptic Gregorian ones; all arithmetic is done in
// 64 bits, so no date of the years 100 to 9999 can overflow.
class Date {
public:
    constexpr Date() = default;

    // The date with these parts, or nothing when they name no real date or time.
    static std::optional<Date> FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static constexpr int SecondsPerDay = 86400;

    CivilDay Civil() const;
    int Year() const { return Civil().year; }
    int Month() const { return Civil().month; }
    int Day() const { return Civil().day; }
    int Hour() const { return seconds_ / 3600; }
    int Minute() const { return seconds_ / 60 % 60; }
    int Second() const { return seconds_ % 60; }
    Weekday DayOfWeek() const;

    std::int64_t DayNumber() const { return days_; }
    int SecondOfDay() const { return seconds_; }
    Date Midnight() const { return Date(days_, 0); }

    Date AddDays(std::int64_t n) const { return Date(days_ + n, seconds_); }
    // The same day n months on; a day the target month lacks becomes its last day.
    Date AddMonths(std::int64_t n) const;
    Date AddYears(std::int64_t n) const { return AddMonths(12 * n); }
    Date AddHours(std::int64_t n) const { return AddSeconds(3600 * n); }
    Date AddMinutes(std::int64_t n) const { return AddSeconds(60 * n); }
    Date AddSeconds(std::int64_t n) const;

    // 1 for firstDay, 2 for the day after it, ... 7 for the day before it.
    int WeekdayNumber(Weekday firstDay) const;

    friend constexpr auto operator<=>(const Date&, const Date&) = default;

private:
    constexpr Date(std::int64_t days, int seconds)
        : days_(days)
        , seconds_(seconds)
    {
    }

    std::int64_t days_ = 0;
    int seconds_ = 0;
};

// Midnights passed going from a's day to b's day; positive when b is later.
inline std::int64_t DayDifference(Date a, Date b) { return b.DayNumber() - a.DayNumber(); }
std::int64_t MonthDifference(Date a, Date b);
inline std::int64_t YearDifference(Date a, Date b) { return std::int64_t { b.Year() } - a.Year(); }
// b with its seconds dropped minus a with its seconds dropped, in whole minutes.
std::int64_t MinuteDifference(Date a, Date b);
std::int64_t SecondDifference(Date a, Date b);
inline bool SameDay(Date a, Date b) { return a.DayNumber() == b.DayNumber(); }

bool IsLeapYear(std::int64_t year);
int DaysInMonth(std::int64_t year, int month);

} // namespace pebble

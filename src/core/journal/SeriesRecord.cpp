/*
 * Compares appointments for series membership, finds the frequency a run of added appointments
 * follows, and writes a series as a recurrence rule.
 */
#include "core/journal/SeriesRecord.h"

#include <array>


namespace pebble {

namespace {

bool SameReminders(const Appointment& a, const Appointment& b)
{
    for (int i = 0; i < 5; ++i) {
        // Only whether each of the five reminders is set is compared, not its value.
        if ((a.Remind(i) != False) != (b.Remind(i) != False))
            return false;
    }
    return true;
}

std::string TwoDigits(int n)
{
    return std::string { static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10) };
}

} // namespace

std::string RecurrenceRuleText(const SeriesRecord& series)
{
    static constexpr std::array<const char*, 5> rules {
        "FREQ=DAILY", "FREQ=WEEKLY", "FREQ=WEEKLY;INTERVAL=2", "FREQ=MONTHLY", "FREQ=YEARLY"
    };
    const CivilDay until = series.until.Civil();
    // The rule is picked by the frequency's number, and UNTIL holds the date alone, so month 3 and
    // day 7 give 0307.
    return std::string(rules[static_cast<std::size_t>(series.frequency)]) + ";UNTIL=" + std::to_string(until.year)
        + TwoDigits(until.month) + TwoDigits(until.day);
}

std::optional<Frequency> SeriesFrequency(const std::vector<Appointment>& added)
{
    if (added.size() < 2)
        return std::nullopt;
    // The first frequency that every consecutive pair follows wins; fewer than two appointments
    // never form a series.
    for (const Frequency frequency : { Frequency::OnceADay, Frequency::OnceAWeek, Frequency::OnceAFortnight,
             Frequency::OnceAMonth, Frequency::OnceAYear }) {
        bool follows = true;
        for (std::size_t i = 1; i < added.size() && follows; ++i) {
            follows = AllLikeThis(added[i - 1], added[i])
                && SameDay(NextMemberDate(added[i - 1].StartDateAndTime, frequency), added[i].StartDateAndTime);
        }
        if (follows)
            return frequency;
    }
    return std::nullopt;
}

bool AllLikeThis(const Appointment& a, const Appointment& b)
{
    // The date is not compared, only the start's minute of the day.
    return a.Description == b.Description && a.Place == b.Place
        && a.StartDateAndTime.SecondOfDay() / 60 == b.StartDateAndTime.SecondOfDay() / 60 && SameReminders(a, b);
}

} // namespace pebble

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/common/Date.h"
#include "core/ical/IcalValues.h"

namespace pebble {

enum class Frequency { Yearly, Monthly, Weekly, Daily, Hourly, Minutely, Secondly };

// An RRULE value (RFC 5545, 3.3.10), read into its parts.
struct RecurrenceRule {
    Frequency frequency = Frequency::Daily;
    int interval = 1;
    std::optional<int> count;
    std::optional<IcalTime> until;
    std::vector<int> bySecond;
    std::vector<int> byMinute;
    std::vector<int> byHour;
    // BYDAY: the position (0 for every such weekday in the period) and the weekday.
    std::vector<std::pair<int, Weekday>> byDay;
    std::vector<int> byMonthDay;
    std::vector<int> byYearDay;
    std::vector<int> byWeekNo;
    std::vector<int> byMonth;
    std::vector<int> bySetPos;
    Weekday weekStart = Weekday::Monday;
};

// The rule, or what is wrong with it ("unknown part UNTL", "BYMONTHDAY=32").
struct ReadRule {
    std::optional<RecurrenceRule> rule;
    std::string mistake;
};
ReadRule ReadRecurrenceRule(std::string_view value);

// The starts a rule gives from `start` (wall-clock times of the event's own
// zone), in order, as RFC 5545 defines them: every BY part expands or
// limits the set of its frequency's period (a yearly one with BYWEEKNO is
// the week-numbered year, which WKST decides), BYSETPOS picks from each
// period's set, a day a month or year lacks is skipped (never moved), and
// `start` is always the first. Ends at COUNT, at `until` (the rule's UNTIL
// as a wall time of the same zone, taken by the caller), past `last`, or
// once `most` starts are given. Starts before `first` are passed over but
// still counted.
// Beyond this many times made by a rule's periods it is given up, a tenth of
// a second of work: a rule listing every second of every day of the year
// makes 31 million times a period, and one second picked from each day's
// 86400 would take hours to fill the table.
inline constexpr std::size_t MostRuleTimes = 4'000'000;

struct RuleStarts {
    std::vector<Date> starts;
    // The rule was given up, its starts so far kept: it made more than
    // MostRuleTimes times.
    bool givenUp = false;
};
RuleStarts ExpandRule(const RecurrenceRule& rule, Date start, std::optional<Date> until, Date first, Date last,
    std::size_t most);

} // namespace pebble

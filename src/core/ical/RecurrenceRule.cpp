/*
 * Reads RRULE text into a RecurrenceRule and expands a rule into the start times it gives.
 * ExpandRule fills in the parts a rule leaves to its start (WithDefaults), then walks the periods
 * of its frequency one interval apart. For each period, Periods lists the days that pass
 * DayMatches, each with its times; Positions applies BYSETPOS; and ExpandRule keeps what lies
 * after the start until COUNT, the window's end or `most` is reached. Work also stops after
 * mostPeriods periods, or once MostRuleTimes candidate times have been made.
 */
#include "core/ical/RecurrenceRule.h"

#include <algorithm>
#include <charconv>

namespace pebble {

namespace {

// Beyond this many periods without reaching its end a rule is given up:
// a rule that can never match (the 30th of February every year, counted)
// would otherwise run to the year 9999, an hour or a second at a time.
constexpr std::int64_t mostPeriods = 4'000'000;

std::string Upper(std::string_view text)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
        [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
    return upper;
}

std::optional<int> Integer(std::string_view text)
{
    // std::from_chars does not take a leading '+', so it is dropped first; the whole text must be
    // a number, so "3x" and "" give nothing.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<Weekday> WeekdayOf(std::string_view code)
{
    // A code's index in this list, with Sunday as 0, is cast to Weekday, so the list's order must
    // match the enum's.
    constexpr std::string_view codes[] = { "SU", "MO", "TU", "WE", "TH", "FR", "SA" };
    for (int day = 0; day < 7; ++day)
        if (code == codes[day])
            return static_cast<Weekday>(day);
    return std::nullopt;
}

// "MO", "2TU", "-1FR", "+3SU": the position (0 for none) and the weekday.
std::optional<std::pair<int, Weekday>> PositionedWeekday(std::string_view text)
{
    if (text.size() < 2)
        return std::nullopt;
    const std::optional<Weekday> weekday = WeekdayOf(text.substr(text.size() - 2));
    const std::string_view position = text.substr(0, text.size() - 2);
    if (!weekday)
        return std::nullopt;
    if (position.empty())
        return std::pair { 0, *weekday };
    const std::optional<int> n = Integer(position);
    // Position 0 would mean the same as none, so it is refused, as is anything beyond 53, the most
    // weeks a year has. "-1FR" gives (-1, Friday).
    if (!n || *n == 0 || *n < -53 || *n > 53)
        return std::nullopt;
    return std::pair { *n, *weekday };
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    while (true) {
        // Split always gives at least one piece. "" gives one empty piece, and "1,,2" or "1," give
        // empty pieces, which Integer later refuses.
        const std::size_t at = text.find(separator);
        pieces.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return pieces;
        text.remove_prefix(at + 1);
    }
}

// A list of whole numbers, each within [-limit, limit] (or [low, limit] when
// no negative ones are allowed), never 0 unless `low` is 0.
bool ReadNumbers(std::string_view list, int low, int limit, std::vector<int>& numbers)
{
    for (const std::string_view piece : Split(list, ',')) {
        const std::optional<int> number = Integer(piece);
        // A low of -1 marks lists that may count from the end. BYMONTHDAY, with limit 31, takes
        // -31..-1 and 1..31, while BYSECOND, with low 0, takes 0..60. Pieces read before a bad one
        // stay in `numbers`.
        if (!number || *number > limit || *number < (low < 0 ? -limit : low) || (*number == 0 && low != 0))
            return false;
        numbers.push_back(*number);
    }
    return true;
}

int DayOfYear(Date day)
{
    return static_cast<int>(day.DayNumber() - Date::FromParts(day.Year(), 1, 1)->DayNumber()) + 1;
}

int DaysInYear(int year) { return IsLeapYear(year) ? 366 : 365; }

int Weekday0(Date day) { return static_cast<int>(day.DayOfWeek()); }

// The day the week of `day` begins on, weeks beginning on `weekStart`.
std::int64_t WeekBegin(std::int64_t dayNumber, Weekday weekStart)
{
    const Date day = Date().AddDays(dayNumber);
    // Steps back to the latest weekStart on or before the day: a Wednesday, with weeks beginning
    // on Monday, goes back two days. The +7 keeps the remainder from going negative.
    return dayNumber - (Weekday0(day) - static_cast<int>(weekStart) + 7) % 7;
}

// The first day of week 1 of a year: the week that holds at least four of its days.
std::int64_t FirstWeekBegin(int year, Weekday weekStart)
{
    // 4 January always lies in week 1, since any week holding four days of the new year holds the
    // 4th.
    return WeekBegin(Date::FromParts(year, 1, 4)->DayNumber(), weekStart);
}

// Whether the day lies in one of the rule's BYWEEKNO weeks; negative
// numbers count from the last week of the day's week-numbering year.
bool InWeeks(Date day, const RecurrenceRule& rule)
{
    const std::int64_t begin = WeekBegin(day.DayNumber(), rule.weekStart);
    // A week belongs to the year of its fourth day, the year holding at least four of its days;
    // near New Year that can differ from the day's own year.
    const int year = Date().AddDays(begin + 3).Year();
    const std::int64_t week = (begin - FirstWeekBegin(year, rule.weekStart)) / 7 + 1;
    // The week-numbering year has 52 or 53 weeks, so BYWEEKNO=-1 in a 53-week year gives -1 + 53 +
    // 1 = 53.
    const std::int64_t weeks = (FirstWeekBegin(year + 1, rule.weekStart) - FirstWeekBegin(year, rule.weekStart)) / 7;
    return std::any_of(rule.byWeekNo.begin(), rule.byWeekNo.end(),
        [&](int n) { return n > 0 ? n == week : n + weeks + 1 == week; });
}

// Whether the day is one of BYDAY's: every such weekday, or the nth one of
// the month or the year it is counted in.
bool OnDays(Date day, const RecurrenceRule& rule, bool positionsInMonth, bool positionsCount)
{
    const CivilDay civil = day.Civil();
    const std::int64_t scopeFirst = positionsInMonth ? Date::FromParts(civil.year, civil.month, 1)->DayNumber()
                                                     : Date::FromParts(civil.year, 1, 1)->DayNumber();
    const std::int64_t scopeLast = positionsInMonth
        ? scopeFirst + DaysInMonth(civil.year, civil.month) - 1
        : scopeFirst + DaysInYear(civil.year) - 1;
    for (const auto& [position, weekday] : rule.byDay) {
        if (weekday != day.DayOfWeek())
            continue;
        // At weekly and finer frequencies positions mean nothing, so "2MO" then matches every
        // Monday.
        if (position == 0 || !positionsCount)
            return true;
        // The nth such weekday falls on days 7(n-1) to 7n-1 of the scope: the third Tuesday of a
        // month falls on the 15th to 21st, 14 to 20 days after the 1st.
        if (position > 0 && (day.DayNumber() - scopeFirst) / 7 == position - 1)
            return true;
        // Counted back from the scope's last day the same way, so -1 falls within its last seven
        // days.
        if (position < 0 && (scopeLast - day.DayNumber()) / 7 == -position - 1)
            return true;
    }
    return false;
}

bool Contains(const std::vector<int>& list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The rule's BY parts with the defaults RFC 5545 takes from the start.
struct Limits {
    RecurrenceRule rule;
    bool positionsInMonth = false; // BYDAY positions count within the month
    bool positionsCount = false;   // BYDAY positions mean anything at this frequency
};

Limits WithDefaults(const RecurrenceRule& given, Date start)
{
    // Works on a copy, so the caller's rule keeps the parts it was read with.
    Limits limits { given };
    RecurrenceRule& rule = limits.rule;
    // A rule that names no day takes its days from the start: a yearly rule takes the start's
    // month and day, a monthly rule its day, and a weekly rule its weekday. With a start on the
    // 31st, months that lack a 31st give nothing.
    if (rule.byWeekNo.empty() && rule.byYearDay.empty() && rule.byMonthDay.empty() && rule.byDay.empty()) {
        if (rule.frequency == Frequency::Yearly) {
            if (rule.byMonth.empty())
                rule.byMonth.push_back(start.Month());
            rule.byMonthDay.push_back(start.Day());
        } else if (rule.frequency == Frequency::Monthly) {
            rule.byMonthDay.push_back(start.Day());
        } else if (rule.frequency == Frequency::Weekly) {
            rule.byDay.emplace_back(0, start.DayOfWeek());
        }
    }
    // Relies on Frequency running from Yearly to Secondly: a rule coarser than hourly takes the
    // start's hour, and so on down. Daily and longer rules therefore always have an hour, a minute
    // and a second, which addTimes needs.
    if (rule.byHour.empty() && rule.frequency < Frequency::Hourly)
        rule.byHour.push_back(start.Hour());
    if (rule.byMinute.empty() && rule.frequency < Frequency::Minutely)
        rule.byMinute.push_back(start.Minute());
    if (rule.bySecond.empty() && rule.frequency < Frequency::Secondly)
        rule.bySecond.push_back(start.Second());
    // BYDAY positions count only in yearly and monthly rules. A yearly rule with BYMONTH counts
    // them within the month, as a monthly rule does; otherwise they count within the year.
    limits.positionsCount = rule.frequency <= Frequency::Monthly;
    limits.positionsInMonth = rule.frequency == Frequency::Monthly || !rule.byMonth.empty();
    return limits;
}

bool DayMatches(Date day, const Limits& limits)
{
    const RecurrenceRule& rule = limits.rule;
    const CivilDay civil = day.Civil();
    if (!rule.byMonth.empty() && !Contains(rule.byMonth, civil.month))
        return false;
    if (!rule.byWeekNo.empty() && !InWeeks(day, rule))
        return false;
    if (!rule.byYearDay.empty()) {
        const int n = DayOfYear(day);
        // Negative values count from the end: 31 December of a 365-day year is day 365, and also
        // 365 - 365 - 1 = -1.
        const int fromEnd = n - DaysInYear(civil.year) - 1;
        if (!Contains(rule.byYearDay, n) && !Contains(rule.byYearDay, fromEnd))
            return false;
    }
    if (!rule.byMonthDay.empty()) {
        // The same applies from the month's end: the 30th of a 30-day month is 30 - 30 - 1 = -1.
        const int fromEnd = civil.day - DaysInMonth(civil.year, civil.month) - 1;
        if (!Contains(rule.byMonthDay, civil.day) && !Contains(rule.byMonthDay, fromEnd))
            return false;
    }
    return rule.byDay.empty() || OnDays(day, rule, limits.positionsInMonth, limits.positionsCount);
}

// Sorted and without repeats, so times come out in order and BYHOUR=9,9 gives 9:00 only once.
std::vector<int> Sorted(std::vector<int> list)
{
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
    return list;
}

// One period of the rule's frequency: its days and, for the frequencies
// finer than a day, its one hour, minute or second.
class Periods {
public:
    Periods(const RecurrenceRule& rule, Date start)
        : frequency_(rule.frequency)
        , weekStart_(rule.weekStart)
        , weekYears_(rule.frequency == Frequency::Yearly && !rule.byWeekNo.empty())
        , startIndex_(IndexOf(start))
        , interval_(rule.interval)
    {
    }

    // The number of the first period that may hold `at` or a later time, on
    // the rule's interval: a week-numbered year reaches into the calendar
    // year after it.
    std::int64_t FirstStepAt(Date at) const
    {
        // Rounds down to a step on the interval, so the period that could hold `at` is never
        // skipped. A monthly rule every 3 months from January 2020, with `at` in August 2020,
        // gives behind 7 and step 2, which is July. The week-numbered year before `at`'s calendar
        // year may end in that year's early January, hence the 1.
        const std::int64_t behind = IndexOf(at) - (weekYears_ ? 1 : 0) - startIndex_;
        return behind <= 0 ? 0 : behind / interval_;
    }

    // The candidates of period `step` (0 is the start's), in order, before BYSETPOS.
    // The period's times, or once they pass `room`, room + 1 of them.
    std::vector<Date> Candidates(std::int64_t step, const Limits& limits, std::size_t room) const
    {
        // Period numbers are those IndexOf makes: a year, a month counted from year 0, a week, a
        // day number, or an hour, minute or second counted from day 0.
        const std::int64_t index = startIndex_ + step * interval_;
        const RecurrenceRule& rule = limits.rule;
        std::vector<Date> found;
        const auto addTimes = [&](Date day) {
            for (const int hour : Sorted(rule.byHour))
                for (const int minute : Sorted(rule.byMinute))
                    for (const int second : Sorted(rule.bySecond)) {
                        // One time past room is kept, so the caller learns the limit was crossed
                        // when made exceeds MostRuleTimes.
                        if (found.size() > room)
                            return;
                        found.push_back(day.AddSeconds(3600 * hour + 60 * minute + second));
                    }
        };
        const auto addDays = [&](std::int64_t firstDay, std::int64_t days) {
            // Days are tried in order, and each day that passes gets all of its times, so a
            // period's candidates come out sorted.
            for (std::int64_t n = 0; n < days && found.size() <= room; ++n)
                if (const Date day = Date().AddDays(firstDay + n); DayMatches(day, limits))
                    addTimes(day);
        };
        switch (frequency_) {
        case Frequency::Yearly: {
            const auto year = static_cast<int>(index);
            if (weekYears_) {
                // Weeks are counted in the year they are numbered in, which
                // may begin in late December and end in early January.
                const std::int64_t begin = FirstWeekBegin(year, weekStart_);
                // The week-numbered year runs from week 1 of this year up to week 1 of the next:
                // 52 or 53 weeks of days.
                addDays(begin, FirstWeekBegin(year + 1, weekStart_) - begin);
            } else if (!rule.byMonth.empty()) {
                // Only the months listed can match: a zone's rule is expanded
                // over centuries.
                for (const int month : Sorted(rule.byMonth))
                    addDays(Date::FromParts(year, month, 1)->DayNumber(), DaysInMonth(year, month));
            } else {
                addDays(Date::FromParts(year, 1, 1)->DayNumber(), DaysInYear(year));
            }
            break;
        }
        case Frequency::Monthly: {
            // The index is year * 12 + month - 1, so 24241 is February 2020.
            const auto year = static_cast<int>(index / 12);
            const auto month = static_cast<int>(index % 12) + 1;
            addDays(Date::FromParts(year, month, 1)->DayNumber(), DaysInMonth(year, month));
            break;
        }
        case Frequency::Weekly:
            // The inverse of IndexOf's weekly number: index * 7 plus the first week's start gives
            // the day this week begins.
            addDays(index * 7 + weekOffset(), 7);
            break;
        case Frequency::Daily:
            addDays(index, 1);
            break;
        default:
            AddSubDaily(index, limits, found);
        }
        return found;
    }

    bool Beyond(std::int64_t step, Date last) const
    {
        // A week-numbered year may take in the late December before it, so `last`'s period is
        // allowed one extra year.
        return startIndex_ + step * interval_ > IndexOf(last) + (weekYears_ ? 1 : 0);
    }

private:
    // Weeks are numbered from a day number that begins one: day 0 of week
    // numbering is the first `weekStart_` at or before 1 January 1970.
    std::int64_t weekOffset() const { return WeekBegin(0, weekStart_); }

    std::int64_t IndexOf(Date at) const
    {
        const CivilDay civil = at.Civil();
        const std::int64_t day = at.DayNumber();
        switch (frequency_) {
        case Frequency::Yearly:
            return civil.year;
        case Frequency::Monthly:
            return std::int64_t { civil.year } * 12 + civil.month - 1;
        case Frequency::Weekly:
            // Both values are week starts, so the difference divides by 7 exactly, even for days
            // before day 0.
            return (WeekBegin(day, weekStart_) - weekOffset()) / 7;
        case Frequency::Daily:
            return day;
        case Frequency::Hourly:
            return day * 24 + at.Hour();
        case Frequency::Minutely:
            return (day * 24 + at.Hour()) * 60 + at.Minute();
        case Frequency::Secondly:
            return day * Date::SecondsPerDay + at.SecondOfDay();
        }
        return 0;
    }

    void AddSubDaily(std::int64_t index, const Limits& limits, std::vector<Date>& found) const
    {
        const RecurrenceRule& rule = limits.rule;
        const std::int64_t secondsPer = frequency_ == Frequency::Hourly ? 3600 : frequency_ == Frequency::Minutely ? 60 : 1;
        // The period's first second: index counts hours, minutes or seconds from day 0.
        const Date begin = Date().AddSeconds(index * secondsPer);
        // At these frequencies BYHOUR limits the hours rather than expanding them; an empty list
        // lets every hour through.
        if (!DayMatches(begin.Midnight(), limits) || (!rule.byHour.empty() && !Contains(rule.byHour, begin.Hour())))
            return;
        if (frequency_ == Frequency::Hourly) {
            // Hourly rules always have minutes and seconds here, from WithDefaults if the rule
            // gave none, so each hour expands to every pair of them.
            for (const int minute : Sorted(rule.byMinute))
                for (const int second : Sorted(rule.bySecond))
                    found.push_back(begin.AddSeconds(60 * minute + second));
            return;
        }
        if (!rule.byMinute.empty() && !Contains(rule.byMinute, begin.Minute()))
            return;
        if (frequency_ == Frequency::Minutely) {
            for (const int second : Sorted(rule.bySecond))
                found.push_back(begin.AddSeconds(second));
            return;
        }
        // Nothing is defaulted for secondly rules, so an empty BYSECOND lets every second through.
        if (rule.bySecond.empty() || Contains(rule.bySecond, begin.Second()))
            found.push_back(begin);
    }

    // startIndex_ is computed by IndexOf, which reads frequency_ and weekStart_; these are
    // declared first, so they are set before it.
    Frequency frequency_;
    Weekday weekStart_;
    bool weekYears_; // a yearly period is a week-numbered year
    std::int64_t startIndex_;
    std::int64_t interval_;
};

std::vector<Date> Positions(const std::vector<Date>& candidates, const std::vector<int>& bySetPos)
{
    if (bySetPos.empty())
        return candidates;
    std::vector<Date> picked;
    const auto size = static_cast<int>(candidates.size());
    for (const int position : bySetPos) {
        // Positions count from 1 at the start, and negative positions count from the end: with
        // five candidates, 2 picks the second and -1 the fifth. Positions out of range are
        // skipped.
        const int index = position > 0 ? position - 1 : size + position;
        if (index >= 0 && index < size)
            picked.push_back(candidates[static_cast<std::size_t>(index)]);
    }
    // Sorted and deduplicated again, so 1 and -5 on five candidates give a single time.
    std::sort(picked.begin(), picked.end());
    picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
    return picked;
}

} // namespace

ReadRule ReadRecurrenceRule(std::string_view value)
{
    ReadRule read;
    RecurrenceRule rule;
    bool frequency = false;
    // Returns the ReadRule with its mistake set and no rule, since rule is set only after every
    // part has been read.
    const auto refuse = [&read](std::string mistake) {
        read.mistake = std::move(mistake);
        return read;
    };
    for (const std::string_view part : Split(value, ';')) {
        if (part.empty())
            continue;
        const std::size_t equals = part.find('=');
        const std::string name = Upper(part.substr(0, equals));
        // Names and values are upper-cased, so "freq=weekly" reads as FREQ=WEEKLY. A part without
        // '=' has an empty value and is refused.
        const std::string list = equals == std::string_view::npos ? std::string() : Upper(part.substr(equals + 1));
        const std::string whole(part);
        if (list.empty())
            return refuse("the part \"" + whole + "\" has no value");
        bool good = true;
        if (name == "FREQ") {
            constexpr std::string_view names[] = { "YEARLY", "MONTHLY", "WEEKLY", "DAILY", "HOURLY", "MINUTELY", "SECONDLY" };
            const auto found = std::find(std::begin(names), std::end(names), list);
            good = found != std::end(names);
            if (good)
                rule.frequency = static_cast<Frequency>(found - std::begin(names));
            frequency = good;
        } else if (name == "INTERVAL") {
            const std::optional<int> interval = Integer(list);
            good = interval && *interval > 0;
            rule.interval = interval.value_or(1);
        } else if (name == "COUNT") {
            rule.count = Integer(list);
            good = rule.count && *rule.count > 0;
        } else if (name == "UNTIL") {
            rule.until = ReadIcalTime(list);
            good = rule.until.has_value();
        } else if (name == "BYSECOND") {
            // If a part repeats, a scalar part overwrites the earlier value, but list parts add to
            // their lists, since ReadNumbers appends.
            good = ReadNumbers(list, 0, 60, rule.bySecond);
        } else if (name == "BYMINUTE") {
            good = ReadNumbers(list, 0, 59, rule.byMinute);
        } else if (name == "BYHOUR") {
            good = ReadNumbers(list, 0, 23, rule.byHour);
        } else if (name == "BYDAY") {
            for (const std::string_view day : Split(list, ',')) {
                const std::optional<std::pair<int, Weekday>> read = PositionedWeekday(day);
                // Every code is read, so one bad code fails the part; the good ones are still
                // stored before the rule is refused.
                good = good && read;
                if (read)
                    rule.byDay.push_back(*read);
            }
        } else if (name == "BYMONTHDAY") {
            good = ReadNumbers(list, -1, 31, rule.byMonthDay);
        } else if (name == "BYYEARDAY") {
            good = ReadNumbers(list, -1, 366, rule.byYearDay);
        } else if (name == "BYWEEKNO") {
            good = ReadNumbers(list, -1, 53, rule.byWeekNo);
        } else if (name == "BYMONTH") {
            good = ReadNumbers(list, 1, 12, rule.byMonth);
        } else if (name == "BYSETPOS") {
            good = ReadNumbers(list, -1, 366, rule.bySetPos);
        } else if (name == "WKST") {
            const std::optional<Weekday> weekday = WeekdayOf(list);
            good = weekday.has_value();
            rule.weekStart = weekday.value_or(Weekday::Monday);
        } else {
            return refuse("it has an unknown part \"" + whole + "\"");
        }
        if (!good)
            return refuse("its part \"" + whole + "\" cannot be read");
    }
    if (!frequency)
        return refuse("it has no FREQ");
    if (rule.count && rule.until)
        return refuse("it has both COUNT and UNTIL");
    read.rule = rule;
    return read;
}

RuleStarts ExpandRule(const RecurrenceRule& rule, Date start, std::optional<Date> until, Date first, Date last,
    std::size_t most)
{
    const Limits limits = WithDefaults(rule, start);
    const Periods periods(rule, start);
    const Date end = until && *until < last ? *until : last;
    RuleStarts result;
    std::vector<Date>& starts = result.starts;
    int counted = 0;
    // Counts every start, kept or not, so COUNT includes starts before `first`.
    const auto take = [&](Date at) {
        ++counted;
        if (at >= first)
            starts.push_back(at);
    };
    // The start is always the first occurrence and counts toward COUNT, even when no period's
    // times match it.
    take(start);
    // An endless rule begins at the window: its periods before it give nothing that is kept.
    const std::int64_t firstStep = rule.count ? 0 : periods.FirstStepAt(first);
    std::size_t made = 0;
    for (std::int64_t step = firstStep; step - firstStep < mostPeriods && !periods.Beyond(step, end); ++step) {
        // room cannot wrap, because made never exceeds MostRuleTimes here; crossing the limit
        // returns just below.
        const std::vector<Date> candidates = periods.Candidates(step, limits, MostRuleTimes - made);
        made += candidates.size();
        // Candidates returns at most room + 1 times, so made passes MostRuleTimes exactly when
        // this period crossed the limit.
        if (made > MostRuleTimes) {
            result.givenUp = true;
            return result;
        }
        for (const Date at : Positions(candidates, rule.bySetPos)) {
            // Times at or before the start are not new starts: the start was already taken, and
            // the first period can hold earlier times.
            if (at <= start)
                continue;
            // Periods and their picked times come in order, so the first time past the end, the
            // count being reached, or `most` starts being kept ends the whole expansion.
            if (at > end || (rule.count && counted == *rule.count) || starts.size() == most)
                return result;
            take(at);
        }
    }
    return result;
}

} // namespace pebble

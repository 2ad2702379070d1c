/*
 * Tests reading and expanding recurrence rules: a table of rule texts that must be refused with
 * the mistake each names, one rule using every kind of part in lower case, expansions whose yearly
 * periods follow week-numbered years, and two rules the expansion must stop on rather than run
 * forever.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/ical/RecurrenceRule.h"

namespace pebble {
namespace {

// The expansion is checked against python3-dateutil in the end-to-end
// rules test; here, what a rule may not say.
struct Mistake {
    std::string rule;
    std::string mistake;
};

class RuleMistakes : public ::testing::TestWithParam<Mistake> {};

// A refused rule gives no rule and a mistake text, which must match word for word, quotes
// included.
TEST_P(RuleMistakes, AreNamed)
{
    const ReadRule read = ReadRecurrenceRule(GetParam().rule);
    EXPECT_FALSE(read.rule.has_value());
    EXPECT_EQ(read.mistake, GetParam().mistake);
}

INSTANTIATE_TEST_SUITE_P(All, RuleMistakes,
    ::testing::Values(Mistake { "COUNT=3", "it has no FREQ" },
        Mistake { "FREQ=FORTNIGHTLY", "its part \"FREQ=FORTNIGHTLY\" cannot be read" },
        Mistake { "FREQ=DAILY;UNTL=20240505", "it has an unknown part \"UNTL=20240505\"" },
        Mistake { "FREQ=DAILY;COUNT=", "the part \"COUNT=\" has no value" },
        Mistake { "FREQ=DAILY;COUNT=0", "its part \"COUNT=0\" cannot be read" },
        Mistake { "FREQ=DAILY;INTERVAL=-2", "its part \"INTERVAL=-2\" cannot be read" },
        Mistake { "FREQ=DAILY;COUNT=2;UNTIL=20240505", "it has both COUNT and UNTIL" },
        Mistake { "FREQ=DAILY;UNTIL=2024-05-05", "its part \"UNTIL=2024-05-05\" cannot be read" },
        Mistake { "FREQ=MONTHLY;BYMONTHDAY=32", "its part \"BYMONTHDAY=32\" cannot be read" },
        Mistake { "FREQ=MONTHLY;BYMONTHDAY=0", "its part \"BYMONTHDAY=0\" cannot be read" },
        Mistake { "FREQ=YEARLY;BYMONTH=13", "its part \"BYMONTH=13\" cannot be read" },
        Mistake { "FREQ=YEARLY;BYMONTH=-1", "its part \"BYMONTH=-1\" cannot be read" },
        Mistake { "FREQ=YEARLY;BYWEEKNO=54", "its part \"BYWEEKNO=54\" cannot be read" },
        Mistake { "FREQ=YEARLY;BYYEARDAY=-367", "its part \"BYYEARDAY=-367\" cannot be read" },
        Mistake { "FREQ=MONTHLY;BYDAY=0MO", "its part \"BYDAY=0MO\" cannot be read" },
        Mistake { "FREQ=MONTHLY;BYDAY=MO,XX", "its part \"BYDAY=MO,XX\" cannot be read" },
        Mistake { "FREQ=DAILY;BYHOUR=24", "its part \"BYHOUR=24\" cannot be read" },
        Mistake { "FREQ=WEEKLY;WKST=MONDAY", "its part \"WKST=MONDAY\" cannot be read" }));

TEST(ReadRecurrenceRule, ReadsEveryPartInAnyLetterCase)
{
    // The lower-case letters show that part names, values and weekdays are read without regard to
    // case; +1 and -1 become the signed ordinals paired with each weekday.
    const ReadRule read = ReadRecurrenceRule("freq=monthly;interval=2;byday=+1mo,-1fr;bysetpos=1;wkst=su;count=4");
    ASSERT_TRUE(read.rule.has_value()) << read.mistake;
    EXPECT_EQ(read.rule->frequency, Frequency::Monthly);
    EXPECT_EQ(read.rule->interval, 2);
    EXPECT_EQ(read.rule->count, 4);
    EXPECT_EQ(read.rule->byDay, (std::vector<std::pair<int, Weekday>> { { 1, Weekday::Monday }, { -1, Weekday::Friday } }));
    EXPECT_EQ(read.rule->bySetPos, std::vector<int> { 1 });
    EXPECT_EQ(read.rule->weekStart, Weekday::Sunday);
}

// The hour defaults to nine, so the rule starts and the expected starts share a time of day unless
// a case says otherwise.
Date At(int year, int month, int day, int hour = 9)
{
    return *Date::FromParts(year, month, day, hour);
}

// Where the spans of a rule's periods are not plain calendar ones.
struct Expansion {
    const char* name;
    std::string rule;
    Date start;
    std::optional<Date> until;
    Date first; // where the starts kept begin
    std::vector<Date> starts;
};

std::ostream& operator<<(std::ostream& out, const Expansion& e) { return out << e.name; }

class Expansions : public ::testing::TestWithParam<Expansion> {};

// Every case expands from its start, keeping starts from first on, up to a far end date; each rule
// text must read, since its rule is dereferenced without a check.
TEST_P(Expansions, GiveTheStartsOfTheRfc)
{
    const Expansion& e = GetParam();
    const RuleStarts expanded
        = ExpandRule(*ReadRecurrenceRule(e.rule).rule, e.start, e.until, e.first, *Date::FromParts(9999, 12, 31), 100);
    EXPECT_EQ(expanded.starts, e.starts);
}

// In the first case week 1 of 2028 begins on the start, giving seven days; INTERVAL=2 skips to the
// week-numbered year 2030 for seven more, and the fifteenth start is the Monday of week 1 of 2032,
// which falls in calendar 2031. In the third, week 53 of 2020 holds Friday 1 January 2021, inside
// the window although the week begins before it.
INSTANTIATE_TEST_SUITE_P(All, Expansions,
    ::testing::Values(
        // A yearly period with BYWEEKNO is its week-numbered year: week 1 of
        // 2030 begins on 31 December 2029, that of 2031 on 30 December 2030.
        Expansion { "WeekNumberedYearsEveryOtherYear", "FREQ=YEARLY;BYWEEKNO=1;INTERVAL=2;COUNT=15", At(2028, 1, 3),
            std::nullopt, At(2028, 1, 3),
            { At(2028, 1, 3), At(2028, 1, 4), At(2028, 1, 5), At(2028, 1, 6), At(2028, 1, 7), At(2028, 1, 8),
                At(2028, 1, 9), At(2029, 12, 31), At(2030, 1, 1), At(2030, 1, 2), At(2030, 1, 3), At(2030, 1, 4),
                At(2030, 1, 5), At(2030, 1, 6), At(2031, 12, 29) } },
        Expansion { "WeekNumberedYearEndingAfterTheCalendarYear", "FREQ=YEARLY;BYWEEKNO=1;BYDAY=MO", At(2029, 12, 31),
            *Date::FromParts(2030, 12, 31, 23, 59, 59), At(2029, 12, 31), { At(2029, 12, 31), At(2030, 12, 30) } },
        Expansion { "WeekNumberedYearBeginningBeforeTheWindow", "FREQ=YEARLY;BYWEEKNO=53;BYDAY=FR", At(2020, 12, 31),
            *Date::FromParts(2027, 12, 31), At(2021, 1, 1, 0), { At(2021, 1, 1), At(2027, 1, 1) } }),
    [](const ::testing::TestParamInfo<Expansion>& info) { return std::string(info.param.name); });

// February never has a 30th day, so no period can give a start: only the start itself comes back,
// and givenUp stays false.
TEST(ExpandRule, GivesUpOnARuleThatCanNeverMatchWithoutRunningForever)
{
    const RecurrenceRule rule = *ReadRecurrenceRule("FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30;COUNT=3").rule;
    const Date start = *Date::FromParts(2024, 1, 1, 9);
    const RuleStarts expanded = ExpandRule(rule, start, std::nullopt, start, *Date::FromParts(9999, 12, 31), 100);
    EXPECT_EQ(expanded.starts, std::vector<Date> { start });
    EXPECT_FALSE(expanded.givenUp);
}

TEST(ExpandRule, GivesUpOnARuleThatMakesMillionsOfTimesInEachPeriod)
{
    // upTo(n) gives the list 0,1,...,n-1, the full range of a time part when n is its count.
    const auto upTo = [](int count) {
        std::string list = "0";
        for (int n = 1; n < count; ++n)
            list += "," + std::to_string(n);
        return list;
    };
    // Every second of every day of the year, the last one picked: 31 million times a year.
    const RecurrenceRule rule = *ReadRecurrenceRule("FREQ=YEARLY;COUNT=10;BYDAY=MO,TU,WE,TH,FR,SA,SU;BYHOUR=" + upTo(24)
        + ";BYMINUTE=" + upTo(60) + ";BYSECOND=" + upTo(60) + ";BYSETPOS=-1")
                                     .rule;
    const Date start = *Date::FromParts(2024, 1, 1);
    // Each of the 366 days of 2024 gives 24 × 60 × 60 = 86,400 candidates before BYSETPOS picks
    // one; the expansion is expected to report givenUp and keep only the start.
    const RuleStarts expanded = ExpandRule(rule, start, std::nullopt, start, *Date::FromParts(9999, 12, 31), 100);
    EXPECT_TRUE(expanded.givenUp);
    EXPECT_EQ(expanded.starts, std::vector<Date> { start });
}

} // namespace
} // namespace pebble

#include <gtest/gtest.h>

#include <string>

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
    const ReadRule read = ReadRecurrenceRule("freq=monthly;interval=2;byday=+1mo,-1fr;bysetpos=1;wkst=su;count=4");
    ASSERT_TRUE(read.rule.has_value()) << read.mistake;
    EXPECT_EQ(read.rule->frequency, Frequency::Monthly);
    EXPECT_EQ(read.rule->interval, 2);
    EXPECT_EQ(read.rule->count, 4);
    EXPECT_EQ(read.rule->byDay, (std::vector<std::pair<int, Weekday>> { { 1, Weekday::Monday }, { -1, Weekday::Friday } }));
    EXPECT_EQ(read.rule->bySetPos, std::vector<int> { 1 });
    EXPECT_EQ(read.rule->weekStart, Weekday::Sunday);
}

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
    const RuleStarts expanded = ExpandRule(rule, start, std::nullopt, start, *Date::FromParts(9999, 12, 31), 100);
    EXPECT_TRUE(expanded.givenUp);
    EXPECT_EQ(expanded.starts, std::vector<Date> { start });
}

} // namespace
} // namespace pebble

#include "core/reminders/ReminderMinutes.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/common/DateText.h"

namespace pebble {
namespace {

// March 2004: the 12th is the day of start-up in most cases.
Date At(int day, int hour, int minute, int second = 0)
{
    return *Date::FromParts(2004, 3, day, hour, minute, second);
}

// "12 09:01" for one minute, "12 09:02..12 09:11" for a run of them, "" for none.
std::string MinutesText(const std::vector<Date>& minutes)
{
    const auto text = [](Date minute) { return std::to_string(minute.Day()) + " " + Time24Text(minute); };
    if (minutes.empty())
        return "";
    for (std::size_t i = 0; i < minutes.size(); ++i)
        if (minutes[i] != minutes.front().AddMinutes(static_cast<std::int64_t>(i)) || minutes[i].Second() != 0)
            return "not whole consecutive minutes";
    if (minutes.size() == 1)
        return text(minutes.front());
    return text(minutes.front()) + ".." + text(minutes.back());
}

struct Pass {
    Date now;
    const char* checks;
};

struct MinutesCase {
    const char* name;
    Date startUp;
    std::vector<Pass> passes;
};

std::ostream& operator<<(std::ostream& out, const MinutesCase& c)
{
    return out << c.name;
}

class ReminderMinutesTest : public ::testing::TestWithParam<MinutesCase> { };

TEST_P(ReminderMinutesTest, EachPassChecksTheMinutesItMust)
{
    ReminderMinutes minutes;
    minutes.Start(GetParam().startUp);
    std::vector<std::string> checked;
    std::vector<std::string> expected;
    for (const Pass& pass : GetParam().passes) {
        checked.push_back(MinutesText(minutes.TakeDue(pass.now)));
        expected.emplace_back(pass.checks);
    }
    EXPECT_EQ(checked, expected);
}

INSTANTIATE_TEST_SUITE_P(Clocks, ReminderMinutesTest,
    ::testing::Values(
        MinutesCase { "OnTime", At(12, 9, 0, 20), { { At(12, 9, 1, 0), "12 09:01" }, { At(12, 9, 2, 0), "12 09:02" } } },
        MinutesCase { "StartUpMinuteIsNotChecked", At(12, 9, 0, 20),
            { { At(12, 9, 0, 59), "" }, { At(12, 9, 1, 0), "12 09:01" } } },
        MinutesCase { "EarlyTick", At(12, 9, 0, 20),
            { { At(12, 9, 1, 0), "12 09:01" }, { At(12, 9, 1, 59), "" }, { At(12, 9, 2, 0), "12 09:02" } } },
        MinutesCase { "LateTick", At(12, 9, 0, 20),
            { { At(12, 9, 1, 0), "12 09:01" }, { At(12, 9, 3, 0), "12 09:02..12 09:03" } } },
        MinutesCase { "TenMinutesAsleep", At(12, 9, 0, 20),
            { { At(12, 9, 1, 0), "12 09:01" }, { At(12, 9, 11, 30), "12 09:02..12 09:11" } } },
        MinutesCase { "LateFirstPassReachesBackToStartUpOnly", At(12, 9, 0, 20), { { At(12, 9, 5, 1), "12 09:01..12 09:05" } } },
        MinutesCase { "LongSleepCatchesUpItsLastHour", At(12, 9, 0, 20),
            { { At(12, 9, 1, 0), "12 09:01" }, { At(12, 12, 0, 10), "12 11:00..12 12:00" } } },
        // The hour from 02:00 does not exist that day; its reminders come at 03:00.
        MinutesCase { "SummerTimeBegins", At(12, 1, 58, 30),
            { { At(12, 1, 59, 0), "12 01:59" }, { At(12, 3, 0, 0), "12 02:00..12 03:00" } } },
        MinutesCase { "Midnight", At(12, 23, 58, 30), { { At(12, 23, 59, 0), "12 23:59" }, { At(13, 0, 0, 0), "13 00:00" } } },
        MinutesCase { "AsleepOverMidnightCatchesUpTodayOnly", At(12, 23, 50, 30),
            { { At(12, 23, 51, 0), "12 23:51" }, { At(13, 0, 3, 0), "13 00:00..13 00:03" } } },
        MinutesCase { "SetBackALittle", At(12, 9, 0, 20),
            { { At(12, 9, 1, 0), "12 09:01" }, { At(12, 9, 2, 0), "12 09:02" }, { At(12, 9, 3, 0), "12 09:03" },
                { At(12, 9, 1, 30), "" }, { At(12, 9, 2, 0), "" }, { At(12, 9, 3, 0), "" }, { At(12, 9, 4, 0), "12 09:04" } } },
        MinutesCase { "SetBackThenAsleep", At(12, 9, 0, 20),
            { { At(12, 9, 3, 0), "12 09:01..12 09:03" }, { At(12, 9, 1, 30), "" }, { At(12, 9, 6, 0), "12 09:04..12 09:06" } } },
        MinutesCase { "SetBackOverMidnight", At(12, 23, 58, 30),
            { { At(12, 23, 59, 0), "12 23:59" }, { At(13, 0, 0, 0), "13 00:00" }, { At(12, 23, 59, 10), "" },
                { At(13, 0, 0, 0), "" }, { At(13, 0, 1, 0), "13 00:01" } } },
        // Summer time ends: the hour from 02:00 comes twice, its reminders once.
        MinutesCase { "SetBackAnHour", At(12, 2, 58, 30),
            { { At(12, 2, 59, 0), "12 02:59" }, { At(12, 2, 0, 0), "" }, { At(12, 2, 59, 0), "" }, { At(12, 3, 0, 0), "12 03:00" } } },
        // An hour back still waits; any further and the checks start again.
        MinutesCase { "SetBackBeyondTheLimit", At(12, 10, 0, 30),
            { { At(12, 10, 1, 0), "12 10:01" }, { At(12, 9, 1, 30), "" }, { At(12, 9, 0, 30), "12 09:00" },
                { At(12, 9, 1, 0), "12 09:01" } } },
        MinutesCase { "SetBackByDays", At(12, 9, 0, 20),
            { { At(12, 9, 1, 0), "12 09:01" }, { At(10, 9, 1, 30), "10 09:01" }, { At(10, 9, 2, 0), "10 09:02" } } }));

TEST(ReminderMinutesStopTest, NothingIsDueOnceStopped)
{
    ReminderMinutes minutes;
    minutes.Start(At(12, 9, 0, 20));
    minutes.Stop();
    EXPECT_FALSE(minutes.Running());
    EXPECT_TRUE(minutes.TakeDue(At(12, 9, 5)).empty());
}

} // namespace
} // namespace pebble

/*
 * Exercises ReminderMinutes, which turns a series of clock readings into the whole minutes each
 * timer pass must check and those it gives up as missed. Start takes the start-up reading and,
 * optionally, the minute a previous run last checked, and returns what fell due in between.
 * TakeDue is then called once per pass, and Stop ends the run. Ranges are rendered as text so that
 * a whole sequence of passes compares in one assertion. The cases cover early and late ticks,
 * sleep, clocks set back, and summer time, whose offset is stored beside the checked minute.
 */
#include "core/reminders/ReminderMinutes.h"

#include <optional>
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
    // Dereferences FromParts' optional result, so day, hour, minute and second must form a real
    // time in March 2004.
    return *Date::FromParts(2004, 3, day, hour, minute, second);
}

// "12 09:01" for one minute, "12 09:02..12 09:11" for a run of them, "" for none.
std::string MinutesText(const std::optional<MinuteRange>& minutes)
{
    // Renders a minute as day of month plus 24-hour time, so 12 March 09:01 reads "12 09:01".
    const auto text = [](Date minute) { return std::to_string(minute.Day()) + " " + Time24Text(minute); };
    if (!minutes)
        return "";
    // A range with seconds in its bounds, or with its bounds reversed, renders as a text no case
    // expects, so such a range always fails the comparison.
    if (minutes->first.Second() != 0 || minutes->last.Second() != 0 || minutes->first > minutes->last)
        return "not whole minutes in order";
    if (minutes->first == minutes->last)
        return text(minutes->first);
    return text(minutes->first) + ".." + text(minutes->last);
}

// One timer pass: the clock reading, the checked range it must produce and the missed range, which
// defaults to none.
struct Pass {
    Date now;
    const char* checks;
    const char* misses = "";
};

// A named sequence of passes after one start-up; operator<< below makes the name label the
// instance in test output.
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
    // The braces build a clock reading from the date alone, with no previously checked minute.
    minutes.Start({ GetParam().startUp });
    std::vector<std::string> checked;
    std::vector<std::string> expected;
    for (const Pass& pass : GetParam().passes) {
        // Results are gathered as "checked missed missed" texts and compared once at the end, so a
        // failure shows the whole sequence.
        const ReminderMinutes::Due due = minutes.TakeDue({ pass.now });
        checked.push_back(MinutesText(due.checked) + " missed " + MinutesText(due.missed));
        expected.push_back(std::string(pass.checks) + " missed " + pass.misses);
    }
    EXPECT_EQ(checked, expected);
}

// With start-up at 09:00:20, 09:00 itself is never checked, and a pass still inside the last
// checked minute checks nothing. A late pass checks back to the last checked minute, but no
// further than the hour before it and never across midnight. Older minutes back to a day are
// missed: at 15 12:00:10, 15 11:00..15 12:00 are checked and 14 12:01..15 10:59 are missed. After
// a set-back, nothing is checked again until the clock passes the last checked minute. A set-back
// of more than an hour restarts the checks, with 10:01 then 09:00:30 checking 09:00.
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
        MinutesCase { "LongSleepCatchesUpItsLastHourAndMissesTheRest", At(12, 9, 0, 20),
            { { At(12, 9, 1, 0), "12 09:01" }, { At(12, 12, 0, 10), "12 11:00..12 12:00", "12 09:02..12 10:59" } } },
        MinutesCase { "SleepOfDaysMissesItsLastDayOnly", At(12, 9, 0, 20),
            { { At(12, 9, 1, 0), "12 09:01" }, { At(15, 12, 0, 10), "15 11:00..15 12:00", "14 12:01..15 10:59" } } },
        // The hour from 02:00 does not exist that day; its reminders come at 03:00.
        MinutesCase { "SummerTimeBegins", At(12, 1, 58, 30),
            { { At(12, 1, 59, 0), "12 01:59" }, { At(12, 3, 0, 0), "12 02:00..12 03:00" } } },
        MinutesCase { "Midnight", At(12, 23, 58, 30), { { At(12, 23, 59, 0), "12 23:59" }, { At(13, 0, 0, 0), "13 00:00" } } },
        MinutesCase { "AsleepOverMidnightCatchesUpTodayOnly", At(12, 23, 50, 30),
            { { At(12, 23, 51, 0), "12 23:51" }, { At(13, 0, 3, 0), "13 00:00..13 00:03", "12 23:52..12 23:59" } } },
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

// Once stopped, the run is no longer Running, and TakeDue checks nothing even five minutes later.
TEST(ReminderMinutesStopTest, NothingIsDueOnceStopped)
{
    ReminderMinutes minutes;
    minutes.Start({ At(12, 9, 0, 20) });
    minutes.Stop();
    EXPECT_FALSE(minutes.Running());
    EXPECT_FALSE(minutes.TakeDue({ At(12, 9, 5) }).checked);
}

// The minute a previous run last checked, if any, the new start-up, and the missed range text that
// Start must return.
struct StartCase {
    const char* name;
    std::optional<Date> checkedBefore;
    Date startUp;
    const char* misses;
};

std::ostream& operator<<(std::ostream& out, const StartCase& c)
{
    return out << c.name;
}

class ReminderMinutesStartTest : public ::testing::TestWithParam<StartCase> { };

// The minutes between the previous run's last pass and this start, the
// start-up minute included, went by unseen.
TEST_P(ReminderMinutesStartTest, MissesWhatFellDueWhileNotRunning)
{
    ReminderMinutes minutes;
    std::optional<CheckedMinute> before;
    // The previous run's minute is stored with an offset of 0.
    if (GetParam().checkedBefore)
        before = CheckedMinute { *GetParam().checkedBefore, 0 };
    EXPECT_EQ(MinutesText(minutes.Start({ GetParam().startUp }, before)), GetParam().misses);
    // Whatever Start reports as missed, the first pass in the minute after start-up must check
    // that minute alone; a start-up at 09:00:20 gives a pass at 09:01 checking 09:01.
    const Date next = MinuteOf(GetParam().startUp.AddMinutes(1));
    EXPECT_EQ(MinutesText(minutes.TakeDue({ next }).checked), MinutesText(MinuteRange { next, next }));
}

// The missed range runs from the minute after the stored one through the start-up minute: 08:00
// stored and a start at 09:00:20 give 08:01..09:00. It reaches back one day at most, so a gap from
// the 2nd yields 11 09:01..12 09:00. A stored minute at or after the start-up gives nothing.
INSTANTIATE_TEST_SUITE_P(Starts, ReminderMinutesStartTest,
    ::testing::Values(StartCase { "FirstStart", std::nullopt, At(12, 9, 0, 20), "" },
        StartCase { "QuitAnHourAgo", At(12, 8, 0), At(12, 9, 0, 20), "12 08:01..12 09:00" },
        StartCase { "QuitInTheStartUpMinute", At(12, 9, 0), At(12, 9, 0, 50), "" },
        StartCase { "QuitTheMinuteBefore", At(12, 8, 59), At(12, 9, 0, 0), "12 09:00" },
        StartCase { "OffOverNight", At(11, 18, 30), At(12, 9, 0, 20), "11 18:31..12 09:00" },
        StartCase { "OffForDays", At(2, 18, 30), At(12, 9, 0, 20), "11 09:01..12 09:00" },
        StartCase { "ClockNowBehindThePreviousRun", At(12, 10, 0), At(12, 9, 0, 20), "" }));

// The stored minute with its offset, the start-up with its own offset, the expected missed text,
// and passes each pairing a reading with the range it must check.
struct RestartCase {
    const char* name;
    CheckedMinute checkedBefore;
    LocalTime startUp;
    const char* misses;
    std::vector<std::pair<LocalTime, const char*>> passes;
};

std::ostream& operator<<(std::ostream& out, const RestartCase& c)
{
    return out << c.name;
}

class ReminderMinutesRestartTest : public ::testing::TestWithParam<RestartCase> { };

// Summer time ends: at 02:00 at an offset of +01:00 the clock goes back to
// 01:00 at +00:00, and the hour from 01:00 comes twice.
TEST_P(ReminderMinutesRestartTest, ARestartAfterTheClockWentBackChecksEachMinuteOnce)
{
    ReminderMinutes minutes;
    // The missed text from Start leads the list, followed by each pass's checked range.
    std::vector<std::string> checked { MinutesText(minutes.Start(GetParam().startUp, GetParam().checkedBefore)) };
    std::vector<std::string> expected { GetParam().misses };
    for (const auto& [now, checks] : GetParam().passes) {
        checked.push_back(MinutesText(minutes.TakeDue(now).checked));
        expected.push_back(checks);
    }
    EXPECT_EQ(checked, expected);
}

// With the stored minute at offset 60 and the start-up at 0, passes wait until the local clock has
// passed the stored minute again: 01:59 stored means nothing is checked before 02:00. A stored
// offset of 0 or none, or a stored minute more than an hour ahead (03:00 against 01:30), lets the
// passes check from the start-up.
INSTANTIATE_TEST_SUITE_P(Restarts, ReminderMinutesRestartTest,
    ::testing::Values(
        RestartCase { "SummerTimeEndedDuringThePreviousRun", { At(12, 1, 59), 60 }, { At(12, 1, 20, 10), 0 }, "",
            { { { At(12, 1, 21), 0 }, "" }, { { At(12, 1, 59), 0 }, "" }, { { At(12, 2, 0), 0 }, "12 02:00" } } },
        RestartCase { "SummerTimeEndedWhileNotRunning", { At(12, 1, 40), 60 }, { At(12, 1, 20, 10), 0 }, "",
            { { { At(12, 1, 40), 0 }, "" }, { { At(12, 1, 41), 0 }, "12 01:41" } } },
        // A clock set back by hand, or a minute written by an earlier build,
        // tells of no summer time: the passes go on from the start-up.
        RestartCase { "SetBackByHand", { At(12, 1, 59), 0 }, { At(12, 1, 20, 10), 0 }, "",
            { { { At(12, 1, 21), 0 }, "12 01:21" } } },
        RestartCase { "OffsetUnknown", { At(12, 1, 59), std::nullopt }, { At(12, 1, 20, 10), 0 }, "",
            { { { At(12, 1, 21), 0 }, "12 01:21" } } },
        // Further back than a clock is set back in one run: from the start-up too.
        RestartCase { "BackBeyondTheLimit", { At(12, 3, 0), 180 }, { At(12, 1, 30, 10), 0 }, "",
            { { { At(12, 1, 31), 0 }, "12 01:31" } } }));

} // namespace
} // namespace pebble

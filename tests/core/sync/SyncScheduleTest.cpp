/*
 * Tests how SyncSchedule runs syncs one at a time. Wanted returns true only when no sync is
 * running. Requests made during a run fold into one rerun, which Again reports after Ended. The
 * tests also cover the tip line text, which failures Ended returns for telling, and ClockJumped.
 */
#include <gtest/gtest.h>

#include "core/sync/SyncSchedule.h"

namespace pebble {
namespace {

const Date now = *Date::FromParts(2026, 3, 1, 14, 5);

TEST(SyncSchedule, RunsOneAtATimeAndOnceMoreForWhatCameMeanwhile)
{
    SyncSchedule schedule;
    // The first Wanted starts a run. The next two come while it runs, so they return false, and
    // together they leave just one rerun pending.
    EXPECT_TRUE(schedule.Wanted());
    EXPECT_FALSE(schedule.Wanted());
    EXPECT_FALSE(schedule.Wanted());
    schedule.Ended(true, "", now);
    // Requests arrived during the run, so a rerun is due.
    EXPECT_TRUE(schedule.Again());
    EXPECT_TRUE(schedule.Wanted());
    schedule.Ended(true, "", now);
    // Nothing was requested during the second run, so no third one follows.
    EXPECT_FALSE(schedule.Again());
}

TEST(SyncSchedule, TellsAFailureOnceAndASuccessNever)
{
    SyncSchedule schedule;
    EXPECT_EQ(schedule.TipLine(), "");
    schedule.Wanted();
    EXPECT_EQ(schedule.Ended(true, "", now), std::nullopt);
    EXPECT_EQ(schedule.TipLine(), "Synced at 14:05");
    // The same failure three times running: only the first Ended returns text to tell, yet each
    // tip line shows the reason.
    for (int attempt = 0; attempt < 3; ++attempt) {
        schedule.Wanted();
        const std::optional<std::string> told = schedule.Ended(false, "the server cannot be reached", now);
        EXPECT_EQ(told.has_value(), attempt == 0);
        EXPECT_EQ(schedule.TipLine(), "Not synced: the server cannot be reached");
    }
    // A success in between means the next failure is told again.
    schedule.Wanted();
    EXPECT_EQ(schedule.Ended(true, "", now), std::nullopt);
    schedule.Wanted();
    EXPECT_TRUE(schedule.Ended(false, "the login was refused", now));
}

TEST(SyncSchedule, SeesTheWallClockJumpButNotItsTicks)
{
    // On a 30-second tick, an 80-second gap still counts as late ticks, while an hour either way
    // counts as a jump.
    EXPECT_FALSE(ClockJumped(now, now.AddSeconds(30), 30));
    EXPECT_FALSE(ClockJumped(now, now.AddSeconds(80), 30));
    EXPECT_TRUE(ClockJumped(now, now.AddSeconds(3600), 30));
    EXPECT_TRUE(ClockJumped(now, now.AddSeconds(-3600), 30));
}

} // namespace
} // namespace pebble

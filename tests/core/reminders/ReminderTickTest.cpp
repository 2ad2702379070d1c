#include "core/reminders/ReminderTick.h"

#include <csignal>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/store/AppointmentTable.h"
#include "core/reminders/MissedReminders.h"
#include "core/reminders/ReminderStateFile.h"
#include "core/reminders/RemindersOfMinute.h"
#include "support/RecordingMessageBoxes.h"
#include "support/SetClock.h"
#include "support/TempFolder.h"

namespace pebble {
namespace {

using testing::RecordingMessageBoxes;
using testing::RecordingNotifier;
using testing::SetClock;
using testing::TempFolder;

Date At(int hour, int minute, int second = 0)
{
    return *Date::FromParts(2004, 3, 12, hour, minute, second);
}

Date OnDay(int day, int hour, int minute, int second = 0)
{
    return *Date::FromParts(2004, 3, day, hour, minute, second);
}

// Files of this process take no more than a few bytes while it lives, as on
// a full disk: a write fails, and removing a file still works.
class FullDisk {
public:
    FullDisk()
    {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit full { 8, before_.rlim_max };
        ::setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk()
    {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit before_ {};
    void (*previousHandler_)(int) = nullptr;
};

constexpr ReminderFlags atTheStart { False, False, False, False, True };

class ReminderTickTest : public ::testing::Test {
protected:
    void Add(std::string_view description, std::string_view time, const ReminderFlags& flags = atTheStart)
    {
        AppendAppointment(state, description, "", time, " 12/03/2004", flags);
    }

    void Tick(LocalTime now)
    {
        clock.Set(now);
        ReminderTick(state, passes, clock, boxes, balloons);
    }

    // The program quits and starts again at startUp: a new run on the same
    // state file, which shows what it missed.
    void Restart(LocalTime startUp)
    {
        passes.Stop();
        passes = ReminderPasses(folder / ReminderStateFileName);
        ShowMissedReminders(state, passes.Start(state, startUp), boxes, balloons);
    }

    // "title: text" of every reminder shown, balloons and boxes alike.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> shown;
        for (const auto& balloon : balloons.shown)
            shown.push_back(balloon.title + ": " + balloon.text);
        for (const auto& box : boxes.shown)
            shown.push_back(box.title + ": " + box.text);
        return shown;
    }

    TempFolder folder;
    JournalState state;
    SetClock clock { At(0, 0) };
    ReminderPasses passes { folder / ReminderStateFileName };
    RecordingMessageBoxes boxes;
    RecordingNotifier balloons;
};

TEST_F(ReminderTickTest, EarlyAndLateTicksShowEachReminderOnce)
{
    Add("Dentist", "10:55");
    Add("Bus", "10:56");
    passes.Start(state, { At(10, 54, 20) });
    Tick({ At(10, 55, 0) });
    Tick({ At(10, 55, 59) }); // early: still the minute just checked
    Tick({ At(10, 57, 0) });  // late: 10:56 had no tick of its own
    EXPECT_EQ(Shown(), (std::vector<std::string> { "Reminder: Dentist (10:55)", "Reminder: Bus (10:56)" }));
}

// A late pass shows the skipped minutes' reminders minute by minute, as their
// own passes would have, not in table order.
TEST_F(ReminderTickTest, TenMinutesAsleepShowsTheRemindersOfTheSleepInTheirOrder)
{
    Add("Dentist", "11:00", ReminderFlags { True, False, False, False, True });
    Add("Call home", "10:58");
    passes.Start(state, { At(10, 50, 30) });
    Tick({ At(10, 51, 0) });
    Tick({ At(11, 1, 10) });
    Tick({ At(11, 2, 0) });
    EXPECT_EQ(Shown(),
        (std::vector<std::string> {
            "5 Minute Reminder: Dentist (11:00)", "Reminder: Call home (10:58)", "Reminder: Dentist (11:00)" }));
}

TEST_F(ReminderTickTest, ClockSetBackShowsNoReminderTwice)
{
    Add("Dentist", "10:55");
    passes.Start(state, { At(10, 54, 20) });
    Tick({ At(10, 55, 0) });
    Tick({ At(10, 56, 0) });
    Tick({ At(10, 55, 10) });
    Tick({ At(10, 56, 0) });
    EXPECT_EQ(Shown(), std::vector<std::string> { "Reminder: Dentist (10:55)" });
}

// A box open into later minutes holds its pass; the timer's later passes run
// inside it. The held pass still owes the rest of its own minute, and the
// later minutes belong to their own passes: nothing is lost or shown twice.
TEST_F(ReminderTickTest, BoxHeldOpenIntoLaterMinutesLosesAndRepeatsNothing)
{
    state.MessageBoxReminders = 1;
    Add("First", "10:55");
    Add("Second", "10:55");
    Add("Later", "10:57");
    passes.Start(state, { At(10, 54, 30) });
    boxes.onShow = [this] {
        if (boxes.shown.size() != 1)
            return;
        Tick({ At(10, 56, 0) });
        Tick({ At(10, 57, 0) });
    };
    Tick({ At(10, 55, 0) });
    Tick({ At(10, 58, 0) });
    EXPECT_EQ(Shown(),
        (std::vector<std::string> { "Reminder: First (10:55)", "Reminder: Later (10:57)", "Reminder: Second (10:55)" }));
}

TEST_F(ReminderTickTest, StoppedWhileABoxIsOpenChecksNoFurtherMinute)
{
    state.MessageBoxReminders = 1;
    Add("First", "10:55");
    Add("Next", "10:56");
    passes.Start(state, { At(10, 54, 30) });
    boxes.onShow = [this] { passes.Stop(); };
    Tick({ At(10, 56, 10) });
    EXPECT_EQ(Shown(), std::vector<std::string> { "Reminder: First (10:55)" });
    // The reminder the pass could not show is not lost.
    Restart({ At(10, 57, 10) });
    EXPECT_EQ(Shown(),
        (std::vector<std::string> { "Reminder: First (10:55)", "Missed reminders: Reminder: Next (10:56)" }));
}

// What fell due between the last pass of a run and the next start, the
// start-up minute included, comes in one list, oldest first, once; what the
// run showed before it quit is never in it.
TEST_F(ReminderTickTest, WhatFellDueWhileNotRunningIsListedOnceAtTheNextStart)
{
    Add("At startup", "11:30");
    Add("Shown", "10:55");
    Add("Away", "11:10", ReminderFlags { True, False, False, False, False });
    Add("Next", "11:31");
    passes.Start(state, { At(10, 54, 20) });
    Tick({ At(10, 55, 0) });
    Restart({ At(11, 30, 20) });
    Tick({ At(11, 31, 0) });
    Restart({ At(11, 40, 0) });
    EXPECT_EQ(Shown(),
        (std::vector<std::string> { "Reminder: Shown (10:55)",
            "Missed reminders: 5 Minute Reminder: Away (11:10)\r\nReminder: At startup (11:30)", "Reminder: Next (11:31)" }));
}

TEST_F(ReminderTickTest, FirstStartOnAFolderMissesNothing)
{
    Add("Earlier", "09:00");
    passes.Start(state, { At(10, 54, 20) });
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(std::filesystem::exists(folder / ReminderStateFileName));
}

// A state that cannot be replaced must not stay behind with its older minute:
// the next start would list what was shown since as missed.
TEST_F(ReminderTickTest, AStateThatCannotBeWrittenIsRemovedAndWrittenAgainLater)
{
    Add("Dentist", "10:55");
    Add("Bus", "10:57");
    passes.Start(state, { At(10, 54, 20) });
    {
        const FullDisk full;
        Tick({ At(10, 55, 0) });
    }
    EXPECT_FALSE(std::filesystem::exists(folder / ReminderStateFileName));
    Tick({ At(10, 56, 0) });
    EXPECT_NE(folder.Read(ReminderStateFileName).find("checked\t12/03/2004 10:56"), std::string::npos);
    {
        const FullDisk full;
        Tick({ At(10, 57, 0) });
    }
    Restart({ At(10, 59, 0) });
    EXPECT_EQ(Shown(), (std::vector<std::string> { "Reminder: Dentist (10:55)", "Reminder: Bus (10:57)" }));
}

// Summer time ends at 02:00 at +01:00, the clock going back to 01:00 at
// +00:00; the program is started again in the hour that comes twice.
TEST_F(ReminderTickTest, ARestartInTheRepeatedHourRemindsNothingAgain)
{
    Add("Early call", "01:30");
    Add("Later call", "01:45");
    passes.Start(state, { At(1, 29, 20), 60 });
    Tick({ At(1, 30, 0), 60 });
    Tick({ At(1, 31, 0), 60 });
    Restart({ At(1, 10, 0), 0 });
    for (int minute = 11; minute <= 46; ++minute)
        Tick({ At(1, minute, 0), 0 });
    EXPECT_EQ(Shown(), (std::vector<std::string> { "Reminder: Early call (01:30)", "Reminder: Later call (01:45)" }));
}

// A day away lists the last day's reminders only, those of the day before
// the appointment's own day never.
TEST_F(ReminderTickTest, MissedListReachesBackADay)
{
    AppendAppointment(state, "Two days ago", "", "09:30", " 10/03/2004", atTheStart);
    AppendAppointment(state, "A day ago", "", "09:00", " 11/03/2004", atTheStart);
    AppendAppointment(state, "Less than a day ago", "", "09:01", " 11/03/2004", atTheStart);
    AppendAppointment(state, "Early today", "", "00:10", " 12/03/2004", ReminderFlags { False, False, True, False, True });
    passes.Start(state, { OnDay(10, 8, 0, 30) });
    Restart({ OnDay(12, 9, 0, 20) });
    EXPECT_EQ(Shown(),
        std::vector<std::string> {
            "Missed reminders: Reminder: Less than a day ago (09:01)\r\nReminder: Early today (00:10)" });
}

// A pass after a long sleep shows the last hour one by one and lists the rest.
TEST_F(ReminderTickTest, LongSleepListsWhatLiesBeyondItsLastHour)
{
    state.MessageBoxReminders = 1;
    Add("Morning", "09:30");
    Add("Late morning", "11:20");
    passes.Start(state, { At(9, 0, 20) });
    Tick({ At(12, 0, 5) });
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].title, "Missed reminders");
    EXPECT_EQ(boxes.shown[0].text, "Reminder: Morning (09:30)");
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Information);
    EXPECT_EQ(boxes.shown[1].text, "Late morning (11:20)");
}

TEST_F(ReminderTickTest, SnoozeShowsTheSameReminderAgainOnceAndSurvivesARestart)
{
    Add("Dentist", "10:55");
    passes.Start(state, { At(10, 54, 20) });
    Tick({ At(10, 55, 0) });
    ASSERT_EQ(balloons.shown.size(), 1u);
    const DueReminder shown = RemindersOfMinute(state, At(10, 55)).front();
    passes.Snooze(shown, At(10, 57, 40), 5);
    state.AppointmentCount = 0; // the appointment deleted meanwhile
    Restart({ At(10, 59, 30) });
    Tick({ At(11, 1, 0) });
    Tick({ At(11, 2, 0) });
    Tick({ At(11, 3, 0) });
    Restart({ At(11, 10, 0) });
    EXPECT_EQ(Shown(), (std::vector<std::string> { "Reminder: Dentist (10:55)", "Snoozed: Reminder: Dentist (10:55)" }));
}

// The box offers the snoozes beside OK; each counts from the minute it was
// chosen in, however long the box stood open, and says so when it comes back
// once more, snoozed again.
TEST_F(ReminderTickTest, SnoozeInTheBoxBringsTheReminderBackFromTheMinuteItWasChosen)
{
    state.MessageBoxReminders = 1;
    Add("Dentist", "10:55");
    passes.Start(state, { At(10, 54, 20) });
    boxes.answers = { MessageAnswer::SnoozeFiveMinutes, MessageAnswer::SnoozeFifteenMinutes };
    boxes.onShow = [this] {
        if (boxes.shown.size() == 1)
            clock.Set(At(10, 57, 50));
    };
    Tick({ At(10, 55, 0) });
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::OkOrSnooze);
    EXPECT_EQ(boxes.shown[0].title, "Reminder");
    Tick({ At(11, 1, 0) });
    Tick({ At(11, 2, 0) });
    Tick({ At(11, 17, 0) });
    Tick({ At(11, 18, 0) });
    Tick({ At(11, 19, 0) });
    EXPECT_EQ(Shown(),
        (std::vector<std::string> { "Reminder: Dentist (10:55)", "Snoozed: Reminder: Dentist (10:55)",
            "Snoozed: Reminder: Dentist (10:55)" }));
}

// A reminder on the desktop whose answer the run's end (or a crash) cut off
// is listed at the next start; one answered, or never sent, is not.
TEST_F(ReminderTickTest, UnansweredRemindersAreListedAtTheNextStart)
{
    Add("Dentist", "10:55");
    Add("Bus", "10:56");
    Add("Post", "10:57");
    passes.Start(state, { At(10, 54, 20) });
    Tick({ At(10, 55, 0) });
    Tick({ At(10, 56, 0) });
    Tick({ At(10, 57, 0) });
    const std::vector<DueReminder> sent = RemindersOfMinutes(state, { At(10, 55), At(10, 57) });
    passes.Sent(sent[0]);
    passes.Sent(sent[1]);
    passes.Answered(sent[1]);
    passes.Answered(sent[2]);
    Restart({ At(11, 0, 0) });
    Restart({ At(11, 1, 0) });
    EXPECT_EQ(Shown(),
        (std::vector<std::string> { "Reminder: Dentist (10:55)", "Reminder: Bus (10:56)", "Reminder: Post (10:57)",
            "Missed reminders: Reminder: Dentist (10:55)" }));
}

TEST_F(ReminderTickTest, SnoozeDueWhileNotRunningIsListedAsMissed)
{
    Add("Dentist", "10:55");
    passes.Start(state, { At(10, 54, 20) });
    Tick({ At(10, 55, 0) });
    passes.Snooze(RemindersOfMinute(state, At(10, 55)).front(), At(10, 55, 10), 15);
    Restart({ At(11, 30, 0) });
    Tick({ At(11, 31, 0) });
    EXPECT_EQ(Shown(),
        (std::vector<std::string> { "Reminder: Dentist (10:55)", "Missed reminders: Snoozed: Reminder: Dentist (10:55)" }));
    // The list stays on screen, but offers no day to open.
    EXPECT_TRUE(balloons.shown.back().reminder);
    EXPECT_EQ(balloons.shown.back().day, std::nullopt);
}

} // namespace
} // namespace pebble

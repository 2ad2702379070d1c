#include "core/reminders/ReminderTick.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/store/AppointmentTable.h"
#include "support/RecordingMessageBoxes.h"

namespace pebble {
namespace {

using testing::RecordingMessageBoxes;
using testing::RecordingNotifier;

Date At(int hour, int minute, int second = 0)
{
    return *Date::FromParts(2004, 3, 12, hour, minute, second);
}

constexpr ReminderFlags atTheStart { False, False, False, False, True };

class ReminderTickTest : public ::testing::Test {
protected:
    void Add(std::string_view description, std::string_view time, const ReminderFlags& flags = atTheStart)
    {
        AppendAppointment(state, description, "", time, " 12/03/2004", flags);
    }

    void Tick(Date now) { ReminderTick(state, minutes, now, boxes, balloons); }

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

    JournalState state;
    ReminderMinutes minutes;
    RecordingMessageBoxes boxes;
    RecordingNotifier balloons;
};

TEST_F(ReminderTickTest, EarlyAndLateTicksShowEachReminderOnce)
{
    Add("Dentist", "10:55");
    Add("Bus", "10:56");
    minutes.Start(At(10, 54, 20));
    Tick(At(10, 55, 0));
    Tick(At(10, 55, 59)); // early: still the minute just checked
    Tick(At(10, 57, 0));  // late: 10:56 had no tick of its own
    EXPECT_EQ(Shown(), (std::vector<std::string> { "Reminder: Dentist (10:55)", "Reminder: Bus (10:56)" }));
}

// A late pass shows the skipped minutes' reminders minute by minute, as their
// own passes would have, not in table order.
TEST_F(ReminderTickTest, TenMinutesAsleepShowsTheRemindersOfTheSleepInTheirOrder)
{
    Add("Dentist", "11:00", ReminderFlags { True, False, False, False, True });
    Add("Call home", "10:58");
    minutes.Start(At(10, 50, 30));
    Tick(At(10, 51, 0));
    Tick(At(11, 1, 10));
    Tick(At(11, 2, 0));
    EXPECT_EQ(Shown(),
        (std::vector<std::string> {
            "5 Minute Reminder: Dentist (11:00)", "Reminder: Call home (10:58)", "Reminder: Dentist (11:00)" }));
}

TEST_F(ReminderTickTest, ClockSetBackShowsNoReminderTwice)
{
    Add("Dentist", "10:55");
    minutes.Start(At(10, 54, 20));
    Tick(At(10, 55, 0));
    Tick(At(10, 56, 0));
    Tick(At(10, 55, 10));
    Tick(At(10, 56, 0));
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
    minutes.Start(At(10, 54, 30));
    boxes.onShow = [this] {
        if (boxes.shown.size() != 1)
            return;
        Tick(At(10, 56, 0));
        Tick(At(10, 57, 0));
    };
    Tick(At(10, 55, 0));
    Tick(At(10, 58, 0));
    EXPECT_EQ(Shown(),
        (std::vector<std::string> { "Reminder: First (10:55)", "Reminder: Later (10:57)", "Reminder: Second (10:55)" }));
}

TEST_F(ReminderTickTest, StoppedWhileABoxIsOpenChecksNoFurtherMinute)
{
    state.MessageBoxReminders = 1;
    Add("First", "10:55");
    Add("Next", "10:56");
    minutes.Start(At(10, 54, 30));
    boxes.onShow = [this] { minutes.Stop(); };
    Tick(At(10, 56, 10));
    EXPECT_EQ(Shown(), std::vector<std::string> { "Reminder: First (10:55)" });
}

} // namespace
} // namespace pebble

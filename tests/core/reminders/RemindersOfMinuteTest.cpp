/*
 * Tests ShowRemindersOfMinute, which takes a JournalState table, a clock moment and two recording
 * sinks, and shows each appointment reminder due in that moment's minute as either a balloon or a
 * message box. Each test fills the table through Add, calls Check with one or more moments, then
 * inspects what the RecordingNotifier and RecordingMessageBoxes captured. Parameterised suites
 * cover the five lead times, the MessageBoxReminders setting and tables reloaded while a box is
 * open. The reload cases hook boxes.onShow so that the table is replaced in the middle of a pass.
 */
#include "core/reminders/RemindersOfMinute.h"
#include "core/store/AppointmentTable.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/RecordingMessageBoxes.h"

namespace pebble {
namespace {

using testing::RecordingMessageBoxes;
using testing::RecordingNotifier;

// Dereferences the optional from Date::FromParts without a check, so every call must give a real
// date. The second defaults to 0, so most moments fall on the start of a minute.
Date At(int year, int month, int day, int hour, int minute, int second = 0)
{
    return *Date::FromParts(year, month, day, hour, minute, second);
}

// Zero-initialises all flags, then sets only the one at index to True. For example, OnlyFlag(2)
// marks the 30-minute reminder in the lead-time table below.
ReminderFlags OnlyFlag(int index)
{
    ReminderFlags flags {};
    flags[static_cast<std::size_t>(index)] = True;
    return flags;
}

class RemindersOfMinuteTest : public ::testing::Test {
protected:
    // Appends to state in call order. The tests rely on this order, because reminders due in the
    // same minute come out in table order.
    void Add(const std::string& description, const std::string& place, const std::string& time,
        const std::string& date, const ReminderFlags& flags)
    {
        AppendAppointment(state, description, place, time, date, flags);
    }

    // Nothing is cleared between calls, so a test that calls Check several times sees the sum of
    // what all of them recorded.
    void Check(Date minute) { ShowRemindersOfMinute(state, minute, boxes, balloons); }

    std::vector<std::string> BalloonTitles() const
    {
        std::vector<std::string> titles;
        for (const auto& balloon : balloons.shown)
            titles.push_back(balloon.title);
        return titles;
    }

    JournalState state;
    RecordingMessageBoxes boxes;
    RecordingNotifier balloons;
};

// One lead time: flag is the ReminderFlags index that is set, leadMinutes is how long before the
// appointment that reminder is due, and title is the heading it must carry.
struct LeadTimeCase {
    int flag;
    int leadMinutes;
    const char* title;
};

// Lets gtest print a case as, for example, 15MinutesBefore in failure messages.
std::ostream& operator<<(std::ostream& out, const LeadTimeCase& c)
{
    return out << c.leadMinutes << "MinutesBefore";
}

class ReminderLeadTimeTest : public RemindersOfMinuteTest, public ::testing::WithParamInterface<LeadTimeCase> { };

// Each reminder belongs to exactly one clock minute, whatever the second.
TEST_P(ReminderLeadTimeTest, ShowsOnItsMinuteOnly)
{
    const LeadTimeCase& c = GetParam();
    Add("Dentist", "High Street", "11:00", " 12/03/2004", OnlyFlag(c.flag));
    const Date start = At(2004, 3, 12, 11, 0);
    // For the 15-minute case, start is 11:00 and due is 10:45 on 12/03/2004.
    const Date due = start.AddMinutes(-c.leadMinutes);

    Check(due.AddSeconds(-1)); // last second of the minute before
    Check(due.AddMinutes(1)); // first second of the minute after
    EXPECT_TRUE(balloons.shown.empty());

    // Second 0 and second 59 of the due minute must each give one balloon, so two in all.
    Check(due);
    Check(due.AddSeconds(59));
    ASSERT_EQ(balloons.shown.size(), 2u);
    for (const auto& balloon : balloons.shown) {
        EXPECT_EQ(balloon.iconKind, BalloonInfoIcon);
        EXPECT_TRUE(balloon.reminder);
        // day is the appointment's own day at midnight, not the moment that was checked.
        EXPECT_EQ(balloon.day, start.Midnight());
        EXPECT_EQ(balloon.title, c.title);
        // The text is the description, then " @ " and the place, then the time in brackets;
        // without a place the " @ " part is dropped, as the table-order test shows.
        EXPECT_EQ(balloon.text, "Dentist @ High Street (11:00)");
    }
    EXPECT_TRUE(boxes.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(AllKinds, ReminderLeadTimeTest,
    ::testing::Values(LeadTimeCase { 4, 0, "Reminder" }, LeadTimeCase { 0, 5, "5 Minute Reminder" },
        LeadTimeCase { 1, 15, "15 Minute Reminder" }, LeadTimeCase { 2, 30, "30 Minute Reminder" },
        LeadTimeCase { 3, 60, "1 Hour Reminder" }));

// The 00:20 appointment's 30-minute reminder would fall at 23:50 on the day before, and the 00:40
// appointment's hour reminder at 23:40. Neither is shown, so a reminder counts only on its
// appointment's own day.
TEST_F(RemindersOfMinuteTest, ReminderMinuteOnThePreviousDayIsNeverShown)
{
    Add("Early train", "", "00:20", " 12/03/2004", OnlyFlag(2));
    Add("Night shift", "", "00:40", " 12/03/2004", OnlyFlag(3));
    Check(At(2004, 3, 11, 23, 50, 30));
    Check(At(2004, 3, 11, 23, 40, 30));
    EXPECT_TRUE(balloons.shown.empty());
}

TEST_F(RemindersOfMinuteTest, AppointmentOfAnotherDayAtTheSameTimeIsNotShown)
{
    Add("Tomorrow", "", "11:00", " 13/03/2004", OnlyFlag(4));
    Add("Yesterday", "", "11:00", " 11/03/2004", OnlyFlag(4));
    Check(At(2004, 3, 12, 11, 0));
    EXPECT_TRUE(balloons.shown.empty());
}

// 1 is not the value True, and a flag counts only when it equals True, so nothing is shown.
TEST_F(RemindersOfMinuteTest, OnlyTrueCountsAsASetFlag)
{
    ReminderFlags flags {};
    flags[4] = 1;
    Add("Odd flag", "", "11:00", " 12/03/2004", flags);
    Check(At(2004, 3, 12, 11, 0));
    EXPECT_TRUE(balloons.shown.empty());
}

// At 10:45 only the 15-minute reminder of an 11:00 appointment is due, so one balloon comes from
// five set flags.
TEST_F(RemindersOfMinuteTest, AllFlagsSetShowsOnlyTheOneDueNow)
{
    Add("Review", "", "11:00", " 12/03/2004", ReminderFlags { True, True, True, True, True });
    Check(At(2004, 3, 12, 10, 45, 10));
    EXPECT_EQ(BalloonTitles(), std::vector<std::string> { "15 Minute Reminder" });
}

// At 12:00 the 12:05 row's 5-minute reminder and two at-time reminders are due. They come out in
// row order, not by appointment time, and the row for 14/03 is skipped.
TEST_F(RemindersOfMinuteTest, SameMinuteRemindersComeInTableOrder)
{
    Add("Second by time", "", "12:05", " 12/03/2004", OnlyFlag(0));
    Add("Lunch", "Canteen", "12:00", " 12/03/2004", OnlyFlag(4));
    Add("Not today", "", "12:00", " 14/03/2004", OnlyFlag(4));
    Add("Call home", "", "12:00", " 12/03/2004", OnlyFlag(4));
    Check(At(2004, 3, 12, 12, 0, 30));
    ASSERT_EQ(balloons.shown.size(), 3u);
    EXPECT_EQ(balloons.shown[0].text, "Second by time (12:05)");
    EXPECT_EQ(balloons.shown[0].title, "5 Minute Reminder");
    EXPECT_EQ(balloons.shown[1].text, "Lunch @ Canteen (12:00)");
    EXPECT_EQ(balloons.shown[2].text, "Call home (12:00)");
}

TEST_F(RemindersOfMinuteTest, EmptyTableShowsNothing)
{
    Check(At(2004, 3, 12, 12, 0));
    EXPECT_TRUE(balloons.shown.empty());
    EXPECT_TRUE(boxes.shown.empty());
}

// The parameter is the MessageBoxReminders setting; the values 1, 0, 2 and -1 show that only 1
// selects message boxes.
class ReminderStyleTest : public RemindersOfMinuteTest, public ::testing::WithParamInterface<std::int16_t> { };

TEST_P(ReminderStyleTest, MessageBoxOnlyWhenTheSettingIsOne)
{
    state.MessageBoxReminders = GetParam();
    // The markup characters reach the box text unchanged, so no escaping happens on this path.
    Add("Tea & <cake>", "Kitchen", "16:00", " 12/03/2004", OnlyFlag(1));
    Check(At(2004, 3, 12, 15, 45));
    if (GetParam() == 1) {
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].title, "15 Minute Reminder");
        EXPECT_EQ(boxes.shown[0].text, "Tea & <cake> @ Kitchen (16:00)");
        EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::OkOrSnooze);
        EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Information);
        EXPECT_TRUE(balloons.shown.empty());
    } else {
        EXPECT_EQ(BalloonTitles(), std::vector<std::string> { "15 Minute Reminder" });
        EXPECT_TRUE(boxes.shown.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, ReminderStyleTest, ::testing::Values<std::int16_t>(1, 0, 2, -1));

// While a reminder box is open other handlers run, and a change of the file
// on disk loads the table anew under the waiting pass: rows move up or down,
// or go. Every reminder due in the minute is shown once all the same.
struct TableChangeCase {
    // Used as the case's printed name.
    const char* name;
    // The table as a load leaves it, once the box of the reminder named
    // first has opened; "-" is an appointment of another day.
    std::vector<std::pair<std::string, std::vector<std::string>>> reloads;
};

std::ostream& operator<<(std::ostream& out, const TableChangeCase& c)
{
    return out << c.name;
}

class ReminderTableChangeTest : public RemindersOfMinuteTest, public ::testing::WithParamInterface<TableChangeCase> {
protected:
    // Resets AppointmentCount to zero and refills the table, as a reload does, so rows shift under
    // a pass that is still running. Every row is due at 09:00 with the at-time flag, except "-",
    // which lies on 13/03.
    void LoadTable(const std::vector<std::string>& rows)
    {
        state.AppointmentCount = 0;
        for (const std::string& row : rows)
            Add(row, "", "09:00", row == "-" ? " 13/03/2004" : " 12/03/2004", OnlyFlag(4));
    }
};

TEST_P(ReminderTableChangeTest, EveryDueReminderIsShownOnce)
{
    state.MessageBoxReminders = 1;
    LoadTable({ "-", "A", "B", "C", "D" });
    // Runs as each box is shown: when the box just shown matches a reloads key, the table is
    // replaced by that entry's rows.
    boxes.onShow = [this] {
        for (const auto& [shownText, rows] : GetParam().reloads)
            if (boxes.shown.back().text == shownText + " (09:00)")
                LoadTable(rows);
    };
    Check(At(2004, 3, 12, 9, 0));
    std::vector<std::string> texts;
    for (const auto& box : boxes.shown)
        texts.push_back(box.text);
    // A to D each appear once and in order, whatever the reloads did; E, added during the pass in
    // the last case, is absent.
    EXPECT_EQ(texts, (std::vector<std::string> { "A (09:00)", "B (09:00)", "C (09:00)", "D (09:00)" }));
}

INSTANTIATE_TEST_SUITE_P(Changes, ReminderTableChangeTest,
    ::testing::Values(TableChangeCase { "RowRemovedAbove", { { "A", { "A", "B", "C", "D" } } } },
        TableChangeCase { "RowAddedAbove", { { "A", { "-", "-", "A", "B", "C", "D" } } } },
        TableChangeCase { "ShownRowRemoved", { { "B", { "-", "A", "C", "D" } } } },
        TableChangeCase { "Emptied", { { "A", {} } } },
        // An appointment added for this minute meanwhile belongs to no pass
        // that is under way; one deleted meanwhile is still reminded.
        TableChangeCase { "OneRemovedThenOneAdded",
            { { "A", { "A", "B", "C", "D" } }, { "C", { "-", "-", "A", "B", "C", "E" } } } }));

} // namespace
} // namespace pebble

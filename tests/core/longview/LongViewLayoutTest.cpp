#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/longview/DateFromLongViewRow.h"
#include "core/longview/LongViewLayout.h"
#include "core/store/AppointmentTable.h"

namespace pebble {
namespace {

Date D(int y, int m, int d, int hh = 0, int mm = 0) { return *Date::FromParts(y, m, d, hh, mm); }

constexpr int lineHeight = 240;
constexpr int designInnerHeight = 8535;

// A label's height as the window would measure it: one line height a line.
int Lines(const std::string& text)
{
    return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

class LongViewLayoutTest : public ::testing::Test {
protected:
    LongViewLayout Layout(int innerHeight = designInnerHeight)
    {
        return LayoutDays(state, now, innerHeight, [this](int row, const std::string& text) {
            measured.push_back(row);
            return Lines(text) * lineHeight;
        });
    }

    void Add(const char* time, const char* date, const char* description)
    {
        AppendAppointment(state, description, "", time, date, {});
    }

    JournalState state;
    Date now = D(2004, 9, 9, 10, 15);
    std::vector<int> measured;
};

TEST_F(LongViewLayoutTest, OneLineDaysFillTheDesignHeightExactly)
{
    state.CurrentDate = D(2004, 9, 8, 14, 30);

    const LongViewLayout layout = Layout();

    ASSERT_EQ(layout.Rows.size(), 7u);
    for (int r = 0; r < 7; ++r) {
        const LongViewRow& row = layout.Rows[r];
        EXPECT_EQ(row.Day, D(2004, 9, 8 + r, 14, 30));
        EXPECT_EQ(row.Top, 700 + r * (775 + lineHeight));
        EXPECT_EQ(row.AppointmentsTop, row.Top + 475);
        EXPECT_EQ(row.AppointmentsHeight, lineHeight);
        EXPECT_EQ(row.Appointments, "No appointments on this day");
    }
    EXPECT_EQ(layout.Rows[6].AppointmentsTop + layout.Rows[6].AppointmentsHeight, 7505);
    EXPECT_EQ(layout.Rows[0].Caption, "Wednesday, 8 September 2004");
    EXPECT_EQ(layout.Rows[6].Caption, "Tuesday, 14 September 2004");
}

TEST_F(LongViewLayoutTest, ARowEndingExactlyAtTheInnerHeightFits)
{
    state.CurrentDate = D(2004, 9, 8);

    EXPECT_EQ(Layout(7505).Rows.size(), 7u);
    EXPECT_EQ(Layout(7504).Rows.size(), 6u);
    EXPECT_EQ(Layout(475 + 700 + lineHeight).Rows.size(), 1u);
    EXPECT_TRUE(Layout(475 + 700 + lineHeight - 1).Rows.empty());
}

TEST_F(LongViewLayoutTest, ALongDayPushesItselfAndEveryLaterRowOut)
{
    state.CurrentDate = D(2004, 9, 8);
    Add("09:30", "10/09/2004", "Dentist");
    Add("08:00", "10/09/2004", "Swim");
    for (int i = 0; i < 30; ++i)
        Add("12:00", "11/09/2004", "Meeting");

    const LongViewLayout layout = Layout();

    ASSERT_EQ(layout.Rows.size(), 3u);
    EXPECT_EQ(layout.Rows[2].Appointments, "08:00 Swim\r\n09:30 Dentist");
    EXPECT_EQ(layout.Rows[2].AppointmentsHeight, 2 * lineHeight);
    // The row that did not fit was measured, and nothing after it.
    EXPECT_EQ(measured, (std::vector<int> { 0, 1, 2, 3 }));
}

TEST_F(LongViewLayoutTest, OnlyTodaysRowIsTheDefaultButton)
{
    state.CurrentDate = D(2004, 9, 6, 23, 59);
    const LongViewLayout layout = Layout();
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(layout.Rows[r].Default, r == 3) << r;

    state.CurrentDate = D(2004, 9, 10);
    for (const LongViewRow& row : Layout().Rows)
        EXPECT_FALSE(row.Default);
}

TEST_F(LongViewLayoutTest, ToolTipsNameTheDayFromToday)
{
    state.CurrentDate = D(2004, 9, 6);

    const LongViewLayout layout = Layout();

    const std::vector<std::string> expected { " 3 days ago", "The day before yesterday", "Yesterday", "Today",
        "Tomorrow", "The day after tomorrow", " 3 days from now" };
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(layout.Rows[r].ToolTipText, expected[r]);
}

TEST_F(LongViewLayoutTest, ARowsDateIsMidnightOfTheDayItShows)
{
    state.CurrentDate = D(2004, 9, 29, 14, 30);
    const LongViewLayout layout = Layout(7504);

    EXPECT_EQ(DateFromLongViewRow(layout, 0), D(2004, 9, 29));
    EXPECT_EQ(DateFromLongViewRow(layout, 3), D(2004, 10, 2));
    EXPECT_EQ(DateFromLongViewRow(layout, 5), D(2004, 10, 4));
    // A hidden row shows no day.
    EXPECT_EQ(DateFromLongViewRow(layout, 6), std::nullopt);
    EXPECT_EQ(DateFromLongViewRow(layout, -1), std::nullopt);
    // The row keeps its day when CurrentDate moves on without a new layout.
    state.CurrentDate = D(2010, 1, 1);
    EXPECT_EQ(DateFromLongViewRow(layout, 3), D(2004, 10, 2));
}

} // namespace
} // namespace pebble

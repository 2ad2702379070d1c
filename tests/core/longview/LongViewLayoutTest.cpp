/*
 * Tests LayoutDays, which lays out up to seven day rows, starting at the current date, in a window
 * of a given inner height. Also tests DateFromLongViewRow, which reads a row's day back. The
 * fixture passes a measuring callback that gives each appointments label one line height per line,
 * so the expected tops and heights are exact numbers. Rows start 700 down and each takes 775 plus
 * its appointment lines. A row is shown only if it ends within the inner height, spare height
 * gives busy days more lines, and "+N more" closes a cut list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "core/longview/DateFromLongViewRow.h"
#include "core/longview/LongViewLayout.h"
#include "core/store/AppointmentTable.h"
#include "core/store/DayAgenda.h"

namespace pebble {
namespace {

Date D(int y, int m, int d, int hh = 0, int mm = 0) { return *Date::FromParts(y, m, d, hh, mm); }

// At this line height seven one-line rows end at 700 + 6 × 1015 + 475 + 240 = 7505. The design
// height leaves 1030 more, which is room for four further lines.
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
        // Every label LayoutDays measures is recorded in measured, by row, before its height is
        // returned.
        return LayoutDays(state, now, innerHeight, [this](int row, const std::string& text) {
            measured.push_back(row);
            return Lines(text) * lineHeight;
        });
    }

    // The place is empty and there are no reminders, so each appointment shows as its time and
    // description.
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
        // Each one-line row takes 775 plus one line height, 1015 in all, after a start at 700.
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

    // 7505 is where the seventh row ends, so one less drops it; 1415 is where the first row ends
    // on its own.
    EXPECT_EQ(Layout(7505).Rows.size(), 7u);
    EXPECT_EQ(Layout(7504).Rows.size(), 6u);
    EXPECT_EQ(Layout(475 + 700 + lineHeight).Rows.size(), 1u);
    EXPECT_TRUE(Layout(475 + 700 + lineHeight - 1).Rows.empty());
}

// A week of appointments, so many on each day from Monday 6 September 2004,
// laid out at a height: what each row shows, as its lines or "+N more".
struct BusyWeekCase {
    const char* name;
    std::vector<int> perDay;
    int innerHeight;
    std::vector<std::string> shown; // a row's lines, joined by "|"

    friend void PrintTo(const BusyWeekCase& week, std::ostream* out) { *out << week.name; }
};

class BusyWeekTest : public LongViewLayoutTest, public ::testing::WithParamInterface<BusyWeekCase> {};

// Lines in the label text are separated by \r\n; each separator becomes one | so the text can be
// compared with the cases.
std::string Joined(std::string text)
{
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;)
        text.replace(at, 2, "|");
    return text;
}

TEST_P(BusyWeekTest, EveryDayShowsWholeOrCutWithTheCountLeftOut)
{
    const BusyWeekCase& week = GetParam();
    state.CurrentDate = D(2004, 9, 6, 14, 30);
    for (int day = 0; day < 7; ++day) {
        // Days 0 to 3 are 6 to 9 September and need a leading zero; days 4 to 6 are 10 to 12
        // September.
        const std::string date = (day < 4 ? "0" : "") + std::to_string(6 + day) + "/09/2004";
        for (int i = 0; i < week.perDay[day]; ++i)
            Add(("1" + std::to_string(i) + ":00").c_str(), date.c_str(), "Meeting");
    }

    const LongViewLayout layout = Layout(week.innerHeight);

    ASSERT_EQ(layout.Rows.size(), week.shown.size());
    for (std::size_t r = 0; r < week.shown.size(); ++r) {
        const LongViewRow& row = layout.Rows[r];
        EXPECT_EQ(Joined(row.Appointments), week.shown[r]) << r;
        // A cut row still keeps the full day text in AllAppointments.
        EXPECT_EQ(row.AllAppointments, DayAppointmentsText(state, row.Day)) << r;
        EXPECT_EQ(row.AppointmentsHeight, Lines(row.Appointments) * lineHeight) << r;
    }
    const LongViewRow& last = layout.Rows.back();
    EXPECT_LE(last.AppointmentsTop + last.AppointmentsHeight, week.innerHeight);
}

const std::string m10 = "10:00 Meeting";
const std::string m11 = "11:00 Meeting";
const std::string m12 = "12:00 Meeting";
const std::string none = "No appointments on this day";

// In BusyWeekdaysKeepTheWeekend the four spare lines give Monday to Thursday a second line each. A
// day that cannot be shown whole shows its first appointments and a last line "+N more" counting
// the rest, so five meetings in two lines read 10:00 Meeting|+4 more. Friday's six stay on one
// line as "+6 more". At 7504 only six rows fit, and each is cut to one line.
INSTANTIATE_TEST_SUITE_P(Weeks, BusyWeekTest,
    ::testing::Values(
        // Seven one-line rows and four more lines fit the design height.
        BusyWeekCase { "QuietWeekShowsWhole", { 1, 0, 1, 2, 0, 1, 0 }, designInnerHeight,
            { m10, none, m10, m10 + "|" + m11, none, m10, none } },
        // Two to six a day on weekdays: the weekend still shows, and the
        // four spare lines go to the earliest busy days.
        BusyWeekCase { "BusyWeekdaysKeepTheWeekend", { 2, 3, 4, 5, 6, 1, 1 }, designInnerHeight,
            { m10 + "|" + m11, m10 + "|+2 more", m10 + "|+3 more", m10 + "|+4 more", "+6 more", m10, m10 } },
        // Five lines taller: every busy day shows two lines at least.
        BusyWeekCase { "ATallerWindowShowsMore", { 2, 3, 4, 5, 6, 1, 1 }, designInnerHeight + 5 * lineHeight,
            { m10 + "|" + m11, m10 + "|" + m11 + "|" + m12, m10 + "|" + m11 + "|+2 more",
                m10 + "|" + m11 + "|+3 more", m10 + "|" + m11 + "|+4 more", m10, m10 } },
        BusyWeekCase { "ATallEnoughWindowCutsNothing", { 2, 3, 1, 1, 1, 1, 3 }, designInnerHeight + 5 * lineHeight,
            { m10 + "|" + m11, m10 + "|" + m11 + "|" + m12, m10, m10, m10, m10, m10 + "|" + m11 + "|" + m12 } },
        // Below seven one-line rows a window hides the days that do not fit.
        BusyWeekCase { "TooLowForSevenRowsHidesTheLast", { 3, 3, 3, 3, 3, 3, 3 }, 7504,
            { "+3 more", "+3 more", "+3 more", "+3 more", "+3 more", "+3 more" } }),
    [](const ::testing::TestParamInfo<BusyWeekCase>& info) { return std::string(info.param.name); });

TEST_F(LongViewLayoutTest, SevenOneLineRowsNeedTheirOwnHeightAndNoMore)
{
    state.CurrentDate = D(2004, 9, 8);
    // InnerHeightForOneLineRows gives the height at which the seventh one-line row just fits, the
    // 7505 worked out above.
    EXPECT_EQ(InnerHeightForOneLineRows(lineHeight), 7505);
    EXPECT_EQ(Layout(InnerHeightForOneLineRows(lineHeight)).Rows.size(), 7u);
}

TEST_F(LongViewLayoutTest, OnlyTodaysRowIsTheDefaultButton)
{
    // now is 9 September, so with rows starting on 6 September today is row 3; the time of the
    // current date does not matter.
    state.CurrentDate = D(2004, 9, 6, 23, 59);
    const LongViewLayout layout = Layout();
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(layout.Rows[r].Default, r == 3) << r;

    // With rows starting on 10 September, no row is today.
    state.CurrentDate = D(2004, 9, 10);
    for (const LongViewRow& row : Layout().Rows)
        EXPECT_FALSE(row.Default);
}

TEST_F(LongViewLayoutTest, ToolTipsNameTheDayFromToday)
{
    state.CurrentDate = D(2004, 9, 6);

    const LongViewLayout layout = Layout();

    // Tooltips count days from now, 9 September, not from the current date, and beyond two days
    // they put a space before the count.
    const std::vector<std::string> expected { " 3 days ago", "The day before yesterday", "Yesterday", "Today",
        "Tomorrow", "The day after tomorrow", " 3 days from now" };
    for (int r = 0; r < 7; ++r)
        EXPECT_EQ(layout.Rows[r].ToolTipText, expected[r]);
}

TEST_F(LongViewLayoutTest, ARowsDateIsMidnightOfTheDayItShows)
{
    state.CurrentDate = D(2004, 9, 29, 14, 30);
    // At 7504 six rows fit, 29 September to 4 October, and each row's date is its day at midnight,
    // dropping the 14:30.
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

/*
 * Checks ComputeMonthLayout on hand-picked months: which cells show days, the height and top, the
 * header letters for each start of week, the today mark with its tooltips, and that only the month
 * of CurrentDate matters. Across these cases a start of week of 1 gives Sunday first, and 0, 2, 7
 * and -1 each give Monday first. VisibleSpan reduces the cells to their first and last visible
 * index, which the cases compare.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "core/calendar/MonthLayout.h"

namespace pebble {
namespace {

Date D(int y, int m, int d, int hh = 0, int mm = 0) { return *Date::FromParts(y, m, d, hh, mm); }

// The first and last cells that show a day.
struct Span {
    int first = -1;
    int last = -1;
};

// Both ends stay -1 when no cell is visible; first is taken from the earliest visible cell and
// last from the latest.
Span VisibleSpan(const MonthLayout& layout)
{
    Span span;
    for (int i = 0; i < GridCellCount; ++i) {
        if (layout.Cells[i].Visible) {
            span.first = span.first < 0 ? i : span.first;
            span.last = i;
        }
    }
    return span;
}

TEST(MonthLayout, KnownMonths)
{
    struct Case {
        Date currentDate;
        int startOfWeek;
        int firstCell;
        int lastCell;
        int height;
        int top;
    };
    // The last cell is the first cell plus the month's length less one: 5 + 31 - 1 = 35 needs a
    // sixth row, while February 2026 from Sunday fills cells 0 to 27 yet keeps the five-row
    // height.
    const Case cases[] = {
        { D(2024, 3, 12), 1, 5, 35, 3420, 7320 },  // 1 March 2024 is a Friday
        { D(2024, 3, 12), 2, 4, 34, 3120, 7620 },
        { D(2024, 9, 30), 2, 6, 35, 3420, 7320 },  // 1 September 2024 is a Sunday
        { D(2026, 2, 1), 1, 0, 27, 3120, 7620 },   // a four-row month keeps the fifth row's space
        { D(2026, 2, 1), 0, 6, 33, 3120, 7620 },   // 0 means Monday, as 2 does
        { D(2026, 2, 1), 7, 6, 33, 3120, 7620 },
    };
    for (const Case& c : cases) {
        // Today is set in 2030, outside every month tested, so no cell is marked.
        const MonthLayout layout = ComputeMonthLayout(c.currentDate, c.startOfWeek, D(2030, 6, 1));
        const Span span = VisibleSpan(layout);
        EXPECT_EQ(span.first, c.firstCell);
        EXPECT_EQ(span.last, c.lastCell);
        EXPECT_EQ(layout.Cells[c.firstCell].Text->Caption, " 1");
        EXPECT_EQ(layout.Height, c.height);
        EXPECT_EQ(layout.Top, c.top);
    }
}

TEST(MonthLayout, HeaderLetters)
{
    using Letters = std::array<std::string, 7>;
    const Letters sunday { "S", "M", "T", "W", "T", "F", "S" };
    const Letters monday { "M", "T", "W", "T", "F", "S", "S" };
    EXPECT_EQ(ComputeMonthLayout(D(2024, 3, 1), 1, D(2024, 3, 1)).HeaderLetters, sunday);
    // 0, 2 and -1 all give the Monday-first letters.
    for (const int startOfWeek : { 0, 2, -1 })
        EXPECT_EQ(ComputeMonthLayout(D(2024, 3, 1), startOfWeek, D(2024, 3, 1)).HeaderLetters, monday);
}

TEST(MonthLayout, TodayMarkAndTooltips)
{
    // 9 September 2004 is a Thursday; weeks from Monday put 1 September in cell 2.
    const Date now = D(2004, 9, 9, 10, 30);
    // From Monday, 1 September lands in cell 2, so each cell is its day plus one and the 9th is
    // cell 10.
    const MonthLayout september = ComputeMonthLayout(D(2004, 9, 1), 2, now);
    const std::pair<int, const char*> tooltips[] = {
        { 2, " 8 days ago" }, { 8, "The day before yesterday" }, { 9, "Yesterday" }, { 10, "Today" }, { 11, "Tomorrow" },
        { 17, "A week from today" }, { 31, " 21 days from now" },
    };
    for (const auto& [cell, tooltip] : tooltips)
        EXPECT_EQ(september.Cells[cell].Text->ToolTipText, tooltip) << cell;
    for (int i = 0; i < GridCellCount; ++i)
        EXPECT_EQ(september.Cells[i].Default, i == 10) << i;

    // October: no cell is today's; 1 October is a Friday, in cell 4.
    const MonthLayout october = ComputeMonthLayout(D(2004, 10, 31, 23, 59), 2, now);
    for (const GridCell& cell : october.Cells)
        EXPECT_FALSE(cell.Default);
    // Cell 13 is 10 October, 31 days after 9 September and the last with a phrase; cell 14 is 32
    // days on and gets an empty tooltip.
    const std::tuple<int, const char*, const char*> days[] = {
        { 4, " 1", " 22 days from now" }, { 13, "10", " 31 days from now" }, { 14, "11", "" }, { 22, "19", "" },
    };
    for (const auto& [cell, caption, tooltip] : days) {
        EXPECT_EQ(october.Cells[cell].Text->Caption, caption) << cell;
        EXPECT_EQ(october.Cells[cell].Text->ToolTipText, tooltip) << cell;
    }

    // The same day of another year is not today.
    const MonthLayout nextYear = ComputeMonthLayout(D(2005, 9, 1), 2, now);
    for (const GridCell& cell : nextYear.Cells)
        EXPECT_FALSE(cell.Default);
}

TEST(MonthLayout, OnlyTheMonthOfCurrentDateCounts)
{
    const Date now = D(2024, 3, 12, 8, 0);
    // Whole layouts are compared, so neither the day nor the time of CurrentDate may change
    // anything.
    const MonthLayout first = ComputeMonthLayout(D(2024, 3, 1), 1, now);
    EXPECT_EQ(ComputeMonthLayout(D(2024, 3, 31, 23, 59), 1, now), first);
    EXPECT_EQ(ComputeMonthLayout(D(2024, 3, 12, 8, 0), 1, now), first);
}

} // namespace
} // namespace pebble

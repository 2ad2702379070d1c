#include <gtest/gtest.h>

#include "core/calendar/DateFromGridButton.h"

namespace pebble {
namespace {

Date D(int y, int m, int d, int hh = 0, int mm = 0) { return *Date::FromParts(y, m, d, hh, mm); }

GridVisibility VisibilityOf(Date currentDate, int startOfWeek)
{
    return ComputeMonthLayout(currentDate, startOfWeek, currentDate).Visibility();
}

TEST(DateFromGridButton, DayOfTheCell)
{
    // CurrentDate carries a time of day; the result never does.
    const GridVisibility sundayFirst = VisibilityOf(D(2024, 3, 20, 15, 30), 1);
    const GridVisibility mondayFirst = VisibilityOf(D(2024, 3, 20, 15, 30), 2);
    EXPECT_EQ(DateFromGridButton(5, "March", "2024", sundayFirst), D(2024, 3, 1));
    EXPECT_EQ(DateFromGridButton(35, "March", "2024", sundayFirst), D(2024, 3, 31));
    EXPECT_EQ(DateFromGridButton(34, "March", "2024", mondayFirst), D(2024, 3, 31));
    // The year comes from the year text, not from the month that was laid out.
    EXPECT_EQ(DateFromGridButton(5, "March", "2031", sundayFirst), D(2031, 3, 1));
}

TEST(DateFromGridButton, NoDateToActOn)
{
    const GridVisibility leapFebruary = VisibilityOf(D(2024, 2, 1), 1); // 1 February 2024 is a Thursday
    const GridVisibility march = VisibilityOf(D(2024, 3, 1), 1);
    const GridVisibility february2026 = VisibilityOf(D(2026, 2, 1), 1); // days in cells 0 to 27
    GridVisibility nothingVisible {};
    struct Case {
        int index;
        const char* month;
        const char* yearText;
        const GridVisibility& visible;
    };
    const Case cases[] = {
        { 32, "February", "2025", leapFebruary }, // " 29 February 2025"
        { 32, "February", "2100", leapFebruary }, // 2100 is no leap year
        { 5, "March", "2004x", march },
        { 5, "March", "", march },
        { 5, "March", "20", march },
        { 5, "Marsh", "2024", march },
        { 4, "March", "2024", march },            // a hidden cell before day 1
        { 36, "March", "2024", march },           // a hidden cell after the last day
        { 28, "March", "2026", february2026 },    // hidden, though " 29 March 2026" is a day
        { -1, "March", "2024", march },
        { 37, "March", "2024", march },
        { 0, "March", "2024", nothingVisible },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateFromGridButton(c.index, c.month, c.yearText, c.visible), std::nullopt)
            << c.index << " " << c.month << " \"" << c.yearText << '"';
    }
    EXPECT_EQ(DateFromGridButton(32, "February", "2024", leapFebruary), D(2024, 2, 29));
}

} // namespace
} // namespace pebble

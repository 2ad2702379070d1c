/*
 * Builds the grid for one month. It sets the header letters by the week's first day and makes one
 * visible cell per day after the blank cells. It marks today's cell as the default and trims the
 * window's height and top when the sixth row stays empty. Visibility copies the cells' visible
 * flags out, as DateFromGridButton takes them.
 */
#include "core/calendar/MonthLayout.h"

#include "core/calendar/RelativeDayText.h"
#include "core/common/NumberText.h"

namespace pebble {

GridVisibility MonthLayout::Visibility() const
{
    GridVisibility visible {};
    for (int i = 0; i < GridCellCount; ++i)
        visible[i] = Cells[i].Visible;
    return visible;
}

MonthLayout ComputeMonthLayout(Date currentDate, std::int32_t startOfWeek, Date now)
{
    const bool sundayFirst = startOfWeek == 1;
    MonthLayout layout;
    layout.HeaderLetters = sundayFirst ? std::array<std::string, GridColumnCount> { "S", "M", "T", "W", "T", "F", "S" }
                                       : std::array<std::string, GridColumnCount> { "M", "T", "W", "T", "F", "S", "S" };

    const Date firstOfMonth = currentDate.AddDays(1 - currentDate.Day());
    // WeekdayNumber gives 1 for the week's first day, so lead is the count of blank cells: a month
    // that begins on the week's third day gets two.
    const int lead = firstOfMonth.WeekdayNumber(sundayFirst ? Weekday::Sunday : Weekday::Monday) - 1;

    int cell = lead;
    // Runs while day is still in currentDate's month and stops at the first of the next one.
    for (Date day = firstOfMonth; MonthDifference(currentDate, day) <= 0; day = day.AddDays(1), ++cell) {
        const std::string number = NumberText(day.Day());
        GridCell& target = layout.Cells[cell];
        target.Visible = true;
        target.Text = GridCellText { number.substr(number.size() - 2), RelativeDayText(day, now) };
        target.Default = YearDifference(day, now) == 0 && DayDifference(day, now) == 0;
    }

    // Cell 35 is the first cell of the sixth row; when it holds no day, the window is one button
    // shorter and starts one button lower, so its bottom stays put.
    const bool sixthRow = layout.Cells[35].Visible;
    layout.Height = sixthRow ? GridWindowHeight : GridWindowHeight - GridButtonHeight;
    layout.Top = sixthRow ? GridWindowTop : GridWindowTop + GridButtonHeight;
    return layout;
}

} // namespace pebble

/*
 * Sweeps every month from 2000 to 2100, with weeks from Sunday and from Monday, and checks
 * ComputeMonthLayout and DateFromGridButton against a separate weekday and month-length
 * calculation. Each cell's expected day is its index less the blank cells before day 1, plus one.
 * Cells outside 1 to the month's length must be hidden, unmarked, without text and give no date.
 * Cells inside must carry the padded caption and a tooltip measured from the 17th, be marked only
 * on the 17th, and turn back into their own date. Setting CurrentDate to the month's last moment
 * checks that only its month is used.
 */
#include <gtest/gtest.h>

#include "core/calendar/DateFromGridButton.h"
#include "core/calendar/MonthLayout.h"
#include "core/calendar/RelativeDayText.h"
#include "core/common/DateText.h"

namespace pebble {
namespace {

// An independent calendar: Sakamoto's weekday rule (0 = Sunday) and the plain
// month lengths.
int PlainWeekday(int year, int month, int day)
{
    static const int offsets[] = { 0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4 };
    // January and February are counted as months of the year before, so a leap day is added only
    // from March onwards.
    if (month < 3)
        --year;
    return (year + year / 4 - year / 100 + year / 400 + offsets[month - 1] + day) % 7;
}

int PlainMonthLength(int year, int month)
{
    // Divisible by 400, or by 4 but not by 100, so the sweep meets both 2000 (leap) and 2100 (not
    // leap).
    if (month == 2)
        return (year % 400 == 0 || (year % 100 != 0 && year % 4 == 0)) ? 29 : 28;
    return (month == 4 || month == 6 || month == 9 || month == 11) ? 30 : 31;
}

// Single-digit days get one leading blank, so 7 gives " 7" and 17 gives "17".
std::string PlainCaption(int day) { return (day < 10 ? " " : "") + std::to_string(day); }

// Every month of 2000 to 2100, weeks from Sunday and from Monday, with today
// on the 17th at 13:45 and CurrentDate on the month's last day at 23:59:59.
TEST(MonthGridSweep, EveryMonthFrom2000To2100)
{
    for (int year = 2000; year <= 2100; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const int length = PlainMonthLength(year, month);
            const Date currentDate = *Date::FromParts(year, month, length, 23, 59, 59);
            const Date now = *Date::FromParts(year, month, 17, 13, 45);
            for (const bool sundayFirst : { true, false }) {
                SCOPED_TRACE(std::to_string(year) + "-" + std::to_string(month) + (sundayFirst ? " Sun" : " Mon"));
                const MonthLayout layout = ComputeMonthLayout(currentDate, sundayFirst ? 1 : 2, now);
                // Number of blank cells before day 1. With Sunday first the weekday (0 = Sunday)
                // is the count. With Monday first, adding 6 modulo 7 moves Monday to 0, so a
                // Sunday gives 6, as for 1 September 2024.
                const int lead = (PlainWeekday(year, month, 1) + (sundayFirst ? 0 : 6)) % 7;
                // Five rows hold 35 cells. March 2024 from Sunday has 5 blanks plus 31 days, which
                // is 36, so it needs a sixth row.
                const bool sixthRow = lead + length > 35;
                // A six-row month is 300 taller and starts 300 higher than a five-row month.
                ASSERT_EQ(layout.Height, sixthRow ? 3420 : 3120);
                ASSERT_EQ(layout.Top, sixthRow ? 7320 : 7620);

                for (int i = 0; i < GridCellCount; ++i) {
                    const GridCell& cell = layout.Cells[i];
                    const int day = i - lead + 1;
                    if (day < 1 || day > length) {
                        ASSERT_FALSE(cell.Visible) << i;
                        ASSERT_FALSE(cell.Default) << i;
                        ASSERT_FALSE(cell.Text) << i;
                        // A hidden cell must yield no date even though the month name and year
                        // text are valid.
                        ASSERT_EQ(DateFromGridButton(i, MonthName(month), std::to_string(year), layout.Visibility()),
                            std::nullopt)
                            << i;
                        continue;
                    }
                    ASSERT_TRUE(cell.Visible) << i;
                    ASSERT_EQ(cell.Default, day == 17) << i;
                    ASSERT_TRUE(cell.Text) << i;
                    ASSERT_EQ(cell.Text->Caption, PlainCaption(day)) << i;
                    // The count runs from the cell's day to today, so past days are positive: day
                    // 10 gives 7, "A week ago".
                    ASSERT_EQ(cell.Text->ToolTipText, RelativeDayText(static_cast<std::int16_t>(17 - day))) << i;
                    ASSERT_EQ(DateFromGridButton(i, MonthName(month), std::to_string(year), layout.Visibility()),
                        Date::FromParts(year, month, day))
                        << i;
                }
            }
        }
    }
}

} // namespace
} // namespace pebble

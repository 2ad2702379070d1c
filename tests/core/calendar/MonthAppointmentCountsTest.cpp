#include "core/calendar/MonthAppointmentCounts.h"

#include <gtest/gtest.h>

#include "core/store/AppointmentTable.h"

namespace pebble {
namespace {

// February of a leap year: its edges, the days just outside it, and a day
// holding several appointments at different times.
TEST(MonthAppointmentCounts, CountsEachDayOfTheMonthAndNothingOutsideIt)
{
    JournalState state;
    for (const char* date : { "31/01/2024", "01/02/2024", "15/02/2024", "15/02/2024", "15/02/2024", "29/02/2024",
             "01/03/2024", "15/02/2023" })
        AppendAppointment(state, "Entry", "", "23:59", date, {});

    const MonthAppointmentCounts counts = CountMonthAppointments(state, *Date::FromParts(2024, 2, 20, 9, 30));

    MonthAppointmentCounts expected {};
    expected[1] = 1;
    expected[15] = 3;
    expected[29] = 1;
    EXPECT_EQ(counts, expected);
}

TEST(MonthAppointmentCounts, CountTexts)
{
    EXPECT_EQ(AppointmentCountText(0), "no appointments");
    EXPECT_EQ(AppointmentCountText(1), "1 appointment");
    EXPECT_EQ(AppointmentCountText(3), "3 appointments");
}

} // namespace
} // namespace pebble

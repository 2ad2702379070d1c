/*
 * Checks the confirmation question asked before deleting and the notice shown afterwards, both
 * built from chosen rows of JournalState. Each row is written as its description, then " @ " and
 * the place when there is one, then the time in brackets and the long date. Rows follow the order
 * of the given list, and at most five are named before an "and N more" line.
 */
#include <gtest/gtest.h>

#include "core/common/DateText.h"
#include "core/editing/DeletionQuestion.h"
#include "core/store/AppointmentTable.h"

namespace pebble {
namespace {

TEST(DeletionQuestion, NamesOneByItsLineAndDayAndSeveralByTheirNumberAndTheFirstFive)
{
    JournalState state;
    AppendAppointment(state, "Dentist", "High Street", "09:30", "12/03/2024", {});
    // Seven weekly Yoga rows fill rows 1 to 7, dated from 4 March 2024 plus seven days per week
    // and written as long dates.
    for (int week = 0; week < 7; ++week)
        AppendAppointment(state, "Yoga", "", "18:00", LongDateText(Date::FromParts(2024, 3, 4)->AddDays(7 * week)), {});

    EXPECT_EQ(DeletionQuestion(state, { 0 }),
        "Are you sure you want to delete this appointment?\r\n\r\nDentist @ High Street (09:30) on Tuesday, 12 March "
        "2024");
    // Row 1 is passed before row 0, so its line comes first, following the list's order rather
    // than the table's.
    EXPECT_EQ(DeletionQuestion(state, { 1, 0 }),
        "Are you sure you want to delete these 2 appointments?\r\n\r\nYoga (18:00) on Monday, 4 March 2024\r\n"
        "Dentist @ High Street (09:30) on Tuesday, 12 March 2024");
    // Seven rows give five named lines and "and 2 more".
    EXPECT_EQ(DeletionQuestion(state, { 1, 2, 3, 4, 5, 6, 7 }),
        "Are you sure you want to delete these 7 appointments?\r\n\r\nYoga (18:00) on Monday, 4 March 2024\r\n"
        "Yoga (18:00) on Monday, 11 March 2024\r\nYoga (18:00) on Monday, 18 March 2024\r\n"
        "Yoga (18:00) on Monday, 25 March 2024\r\nYoga (18:00) on Monday, 1 April 2024\r\nand 2 more");
}

TEST(DeletionQuestion, TheNoticeNamesTheFirstAndCountsTheRest)
{
    JournalState state;
    AppendAppointment(state, "Yoga", "Gym", "18:00", "04/03/2024", {});
    AppendAppointment(state, "Yoga", "Gym", "18:00", "11/03/2024", {});
    AppendAppointment(state, "Yoga", "Gym", "18:00", "18/03/2024", {});

    // The title is singular for one row and counts the rows otherwise. The text names only the
    // first row, then counts the rest.
    const DeletionNotice one = DeletionNoticeOf(state, { 1 });
    EXPECT_EQ(one.title, "Appointment deleted");
    EXPECT_EQ(one.text, "Yoga @ Gym (18:00) on Monday, 11 March 2024");
    const DeletionNotice three = DeletionNoticeOf(state, { 0, 1, 2 });
    EXPECT_EQ(three.title, "3 appointments deleted");
    EXPECT_EQ(three.text, "Yoga @ Gym (18:00) on Monday, 4 March 2024\r\nand 2 more");
}

} // namespace
} // namespace pebble

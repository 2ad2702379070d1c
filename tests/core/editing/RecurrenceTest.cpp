/*
 * Checks the recurrence helpers that the dialog and AddAppointment share. These map a dialog
 * option number to a Frequency, step to the next member date, and read the repeat-until text. The
 * second test feeds the same texts to ReadRepeatUntilDate and to AddAppointment, so the two must
 * agree on which end dates they accept.
 */
#include <gtest/gtest.h>

#include "core/editing/AddAppointment.h"
#include "core/editing/Recurrence.h"

namespace pebble {
namespace {

Date D(int y, int m, int d, int hh = 0, int mm = 0) { return *Date::FromParts(y, m, d, hh, mm); }

// Each frequency option gives the step from 31 January 2004 to the next member.
TEST(Recurrence, FrequencyOptions)
{
    const Date member = D(2004, 1, 31, 18, 30);
    // Options 0 to 4 give daily, weekly, fortnightly, monthly and yearly steps. From 31 January
    // the monthly step clamps to 29 February 2004, and every step keeps the 18:30 time of day.
    const std::pair<int, Date> steps[] = {
        { 0, D(2004, 2, 1, 18, 30) }, { 1, D(2004, 2, 7, 18, 30) }, { 2, D(2004, 2, 14, 18, 30) },
        { 3, D(2004, 2, 29, 18, 30) }, { 4, D(2005, 1, 31, 18, 30) },
    };
    for (const auto& [option, next] : steps) {
        const std::optional<Frequency> frequency = FrequencyFromOption(option);
        ASSERT_TRUE(frequency) << option;
        EXPECT_EQ(NextMemberDate(member, *frequency), next) << option;
    }
    // Numbers outside 0 to 4 give no frequency.
    EXPECT_EQ(FrequencyFromOption(-1), std::nullopt);
    EXPECT_EQ(FrequencyFromOption(5), std::nullopt);
}

// What the dialog's OK accepts, creation ends the series on; what it refuses,
// creation refuses too.
TEST(Recurrence, CreationReadsTheRepeatUntilTextAsTheDialogDoes)
{
    const Date until = D(2004, 9, 20);
    for (const char* text : { "20/09/2004", " 20/9/2004 ", "20092004", "20 September 2004", "20 SEPTEMBER 2004",
             "Monday, 20 September 2004" }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ReadRepeatUntilDate(text), until);
        JournalState state;
        // From noon on 18 September, a daily series to 20 September makes three rows, the last at
        // 07:00 on the end day.
        state.CurrentDate = D(2004, 9, 18, 12, 0);
        state.Recurring = True;
        EXPECT_EQ(AddAppointment(state, { "Walk", "", "07:00", {} }, { Frequency::OnceADay, text }),
            (CreationResult { 3, CreationOutcome::Done, true }));
        EXPECT_EQ(state.AppointmentTable[2].StartDateAndTime, until.AddHours(7));
    }
    // A weekday that does not match the date, such as Tuesday for 20 September 2004, is refused,
    // as are wrong formats and trailing text.
    for (const char* text : { "", "   ", "2004-09-20", "20/09/04", "31/09/2004", "Tuesday, 20 September 2004",
             "20/09/2004x" }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ReadRepeatUntilDate(text), std::nullopt);
        JournalState state;
        // CurrentDate is not set here, so the refusal must come from the end text.
        state.Recurring = True;
        EXPECT_EQ(AddAppointment(state, { "Walk", "", "07:00", {} }, { Frequency::OnceADay, text }),
            (CreationResult { 0, CreationOutcome::RepeatUntilUnreadable }));
    }
}

} // namespace
} // namespace pebble

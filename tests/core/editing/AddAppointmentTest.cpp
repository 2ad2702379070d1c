/*
 * Exercises AddAppointment, which turns a NewAppointment plus the recurrence dialog's frequency
 * and end text into rows of JournalState's appointment table, on the day held in CurrentDate. It
 * returns a CreationResult with the number of rows created, an outcome, and a series flag when
 * Recurring is True. The tests cover a single appointment, series of each frequency with month-end
 * and leap-day clamping, and inputs refused before any row is added. They also cover the last
 * storable year and stopping once the table holds 32767 rows.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/editing/AddAppointment.h"

namespace pebble {
namespace {

// FromParts is dereferenced, so callers must pass a valid date; hours and minutes default to
// midnight.
Date D(int y, int m, int d, int hh = 0, int mm = 0) { return *Date::FromParts(y, m, d, hh, mm); }

// The five reminder flags alternate, so each test can see every flag land in its own Remind field
// in order.
NewAppointment Dentist() { return { "Dentist", "High Street", "10:00 AM", { true, false, true, false, true } }; }

// Reads only the first AppointmentCount rows, the count the code under test maintains.
std::vector<Date> StartsInTable(const JournalState& state)
{
    std::vector<Date> starts;
    for (int i = 0; i < state.AppointmentCount; ++i)
        starts.push_back(state.AppointmentTable[i].StartDateAndTime);
    return starts;
}

TEST(AddAppointment, SingleAppointmentWhateverTheRecurrenceDialogHolds)
{
    JournalState state;
    state.CurrentDate = D(2004, 9, 9, 23, 59);
    // With Recurring False the daily frequency and end text passed below are ignored, and exactly
    // one row results.
    state.Recurring = False;
    const CreationResult result = AddAppointment(state, Dentist(), { Frequency::OnceADay, "31/12/2004" });

    EXPECT_EQ(result, (CreationResult { 1, CreationOutcome::Done }));
    ASSERT_EQ(state.AppointmentCount, 1);
    const Appointment& made = state.AppointmentTable[0];
    EXPECT_EQ(made.Description, "Dentist");
    EXPECT_EQ(made.Place, "High Street");
    // The day comes from CurrentDate and the time from the start text: the 23:59 in CurrentDate is
    // dropped and "10:00 AM" gives 10:00.
    EXPECT_EQ(made.StartDateAndTime, D(2004, 9, 9, 10, 0));
    // Each ticked box is stored as True and each unticked one as False.
    EXPECT_EQ(made.Remind0, True);
    EXPECT_EQ(made.Remind1, False);
    EXPECT_EQ(made.Remind2, True);
    EXPECT_EQ(made.Remind3, False);
    EXPECT_EQ(made.Remind4, True);
    EXPECT_EQ(made.Deleted, False);
}

TEST(AddAppointment, Series)
{
    struct Case {
        Date currentDate;
        Frequency frequency;
        const char* repeatUntil;
        std::vector<Date> days;
    };
    // Monthly steps keep clamping: 31 January gives 29 February, and later members stay on the
    // 29th rather than returning to the 31st. The yearly series from 29 February likewise stays on
    // the 28th, even in the leap year 2008. Fortnightly from 1 January stops at the 15th because
    // the 29th is past the end.
    const Case cases[] = {
        { D(2004, 9, 6), Frequency::OnceAWeek, "20/09/2004", { D(2004, 9, 6), D(2004, 9, 13), D(2004, 9, 20) } },
        { D(2004, 1, 31), Frequency::OnceAMonth, "30/04/2004",
            { D(2004, 1, 31), D(2004, 2, 29), D(2004, 3, 29), D(2004, 4, 29) } },
        { D(2004, 2, 29), Frequency::OnceAYear, "01/03/2008",
            { D(2004, 2, 29), D(2005, 2, 28), D(2006, 2, 28), D(2007, 2, 28), D(2008, 2, 28) } },
        { D(2004, 1, 1), Frequency::OnceAFortnight, "28/01/2004", { D(2004, 1, 1), D(2004, 1, 15) } },
        // A time of day in CurrentDate moves neither the days nor the end.
        { D(2004, 9, 6, 23, 59), Frequency::OnceADay, "8/9/2004", { D(2004, 9, 6), D(2004, 9, 7), D(2004, 9, 8) } },
        { D(2004, 9, 6, 0, 1), Frequency::OnceADay, "08092004", { D(2004, 9, 6), D(2004, 9, 7), D(2004, 9, 8) } },
        // An end on or before the first day still gives the first appointment.
        { D(2004, 9, 6, 23, 59), Frequency::OnceADay, "06/09/2004", { D(2004, 9, 6) } },
        { D(2004, 9, 6), Frequency::OnceAYear, "1 January 1990", { D(2004, 9, 6) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.repeatUntil);
        JournalState state;
        state.CurrentDate = c.currentDate;
        state.Recurring = True;
        const CreationResult result = AddAppointment(state, Dentist(), { c.frequency, c.repeatUntil });

        // A series reports its row count with the series flag set, even when only the first day is
        // made.
        EXPECT_EQ(result, (CreationResult { static_cast<int>(c.days.size()), CreationOutcome::Done, true }));
        std::vector<Date> expectedStarts;
        // Every member starts at 10:00 on its day, the time read from the start text of Dentist().
        for (const Date day : c.days)
            expectedStarts.push_back(day.AddHours(10));
        EXPECT_EQ(StartsInTable(state), expectedStarts);
        for (int i = 0; i < state.AppointmentCount; ++i) {
            EXPECT_EQ(state.AppointmentTable[i].Description, "Dentist");
            EXPECT_EQ(state.AppointmentTable[i].Place, "High Street");
            EXPECT_EQ(state.AppointmentTable[i].Remind4, True);
        }
    }
}

TEST(AddAppointment, RefusedInputsCreateNothing)
{
    struct Case {
        Boolean recurring;
        const char* startTime;
        std::optional<Frequency> frequency;
        const char* repeatUntil;
        CreationOutcome outcome;
        const char* description = "Dentist";
        const char* place = "High Street";
    };
    const Case cases[] = {
        // A text the file cannot hold is refused before anything else is looked at.
        { False, "soon", std::nullopt, "", CreationOutcome::TextNotStorable, "Tea @ five" },
        { True, "9:00 AM", Frequency::OnceAWeek, "20/09/2004", CreationOutcome::TextNotStorable, "Dentist", "Room\n2" },
        { False, "9:00 AM", std::nullopt, "", CreationOutcome::TextNotStorable, "Zürich → Köln" },
        { False, "", Frequency::OnceADay, "", CreationOutcome::StartTimeUnreadable },
        { False, "soon", std::nullopt, "", CreationOutcome::StartTimeUnreadable },
        { True, "25:00", Frequency::OnceADay, "20/09/2004", CreationOutcome::StartTimeUnreadable },
        { True, "9:00 AM", std::nullopt, "20/09/2004", CreationOutcome::NoFrequency },
        { True, "9:00 AM", Frequency::OnceAWeek, "", CreationOutcome::RepeatUntilUnreadable },
        { True, "9:00 AM", Frequency::OnceAWeek, "31/09/2004", CreationOutcome::RepeatUntilUnreadable },
        { True, "9:00 AM", Frequency::OnceAWeek, "20/09/04", CreationOutcome::RepeatUntilUnreadable },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.startTime) + " / " + c.repeatUntil);
        JournalState state;
        state.CurrentDate = D(2004, 9, 6);
        state.Recurring = c.recurring;
        // A first call fills the table with rows, so a refused call must leave them unchanged, not
        // merely leave an empty table alone.
        AddAppointment(state, Dentist(), { Frequency::OnceADay, "30/09/2004" });
        const std::vector<Appointment> before = state.AppointmentTable;

        NewAppointment entry = Dentist();
        entry.StartTimeText = c.startTime;
        entry.Description = c.description;
        entry.Place = c.place;
        // Every refusal reports zero rows and no series flag, even when Recurring is True.
        EXPECT_EQ(AddAppointment(state, entry, { c.frequency, c.repeatUntil }), (CreationResult { 0, c.outcome }));
        EXPECT_EQ(state.AppointmentTable, before);
        // The count must still equal the number of rows that existed before the refused call.
        EXPECT_EQ(state.AppointmentCount, static_cast<std::int16_t>(before.size()));
    }
}

TEST(AddAppointment, ADayBeyondTheYear9999CreatesNothing)
{
    JournalState state;
    // AddDays carries the date one day past 31 December 9999. Creation refuses that day with
    // DayNotStorable and adds no row.
    state.CurrentDate = D(9999, 12, 31).AddDays(1);
    EXPECT_EQ(AddAppointment(state, Dentist(), {}), (CreationResult { 0, CreationOutcome::DayNotStorable }));
    EXPECT_EQ(state.AppointmentCount, 0);

    // The last storable day is still accepted, here as a one-member daily series ending that same
    // day.
    state.CurrentDate = D(9999, 12, 31);
    state.Recurring = True;
    EXPECT_EQ(AddAppointment(state, Dentist(), { Frequency::OnceADay, "31/12/9999" }),
        (CreationResult { 1, CreationOutcome::Done, true }));
}

TEST(AddAppointment, StopsAtAFullTable)
{
    struct Case {
        std::int16_t countBefore;
        Boolean recurring;
        const char* repeatUntil;
        CreationResult result;
    };
    // From 32760, seven rows fit below the 32767 limit, so a daily series stops after seven with
    // TableFull. A single appointment into the last free row is Done, and any add to a full table
    // makes nothing.
    const Case cases[] = {
        { 32760, True, "31/12/2004", { 7, CreationOutcome::TableFull, true } },
        { 32766, True, "31/12/2004", { 1, CreationOutcome::TableFull, true } },
        { 32766, False, "", { 1, CreationOutcome::Done } },
        { 32767, False, "", { 0, CreationOutcome::TableFull } },
        { 32767, True, "31/12/2004", { 0, CreationOutcome::TableFull, true } },
        // A daily series until a distant date fills the table from empty.
        { 0, True, "31/12/2100", { 32767, CreationOutcome::TableFull, true } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countBefore);
        JournalState state;
        // The vector is grown to match the count, because the test requires the vector's size to
        // track AppointmentCount.
        state.AppointmentTable.resize(static_cast<std::size_t>(c.countBefore));
        state.AppointmentCount = c.countBefore;
        state.CurrentDate = D(2004, 9, 6);
        state.Recurring = c.recurring;
        EXPECT_EQ(AddAppointment(state, Dentist(), { Frequency::OnceADay, c.repeatUntil }), c.result);
        // The count grows by exactly the number reported as created.
        EXPECT_EQ(state.AppointmentCount, c.countBefore + c.result.Created);
        EXPECT_EQ(state.AppointmentTable.size(), static_cast<std::size_t>(state.AppointmentCount));
        if (c.result.Created > 0) {
            // Members are daily from 6 September at 10:00, so the last row made is Created minus
            // one days after the first.
            EXPECT_EQ(
                state.AppointmentTable.back().StartDateAndTime, D(2004, 9, 6, 10, 0).AddDays(c.result.Created - 1));
        }
    }
}

} // namespace
} // namespace pebble

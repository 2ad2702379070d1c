/*
 * Checks the order of work in DeleteAppointment. It marks a row Deleted, calls the save callback,
 * and calls the load callback only when the save returns true. The fixture builds three rows and
 * logs each callback as a step, copying the Deleted marks as the save sees them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/editing/DeleteAppointment.h"
#include "core/store/AppointmentTable.h"

namespace pebble {
namespace {

// The marks the save saw, then every step in order.
class DeleteAppointmentTest : public ::testing::Test {
protected:
    DeleteAppointmentTest()
    {
        for (const char* description : { "First", "Second", "Third" })
            AppendAppointment(state, description, "", "09:30", "12/03/2004", {});
    }

    std::string Marks() const
    {
        std::string marks;
        for (int i = 0; i < state.AppointmentCount; ++i)
            marks += state.AppointmentTable[static_cast<std::size_t>(i)].Deleted == False ? '-' : 'D';
        return marks;
    }

    void Delete(int row, bool saveSucceeds)
    {
        DeleteAppointment(
            state, row,
            [&] {
                steps.push_back("save " + Marks());
                return saveSucceeds;
            },
            [&] { steps.push_back("load"); });
    }

    JournalState state;
    std::vector<std::string> steps;
};

TEST_F(DeleteAppointmentTest, MarksTheRowSavesThenReadsBack)
{
    Delete(1, true);
    EXPECT_EQ(steps, (std::vector<std::string> { "save -D-", "load" }));
}

TEST_F(DeleteAppointmentTest, WithoutARowInTheTableNothingIsMarkedButTheFileIsStillRewrittenAndRead)
{
    // Rows below zero, at the count and far past it are all outside the table. The save still runs
    // with no row marked, and the load follows.
    for (const int row : { -1, 3, 32767 }) {
        steps.clear();
        Delete(row, true);
        EXPECT_EQ(steps, (std::vector<std::string> { "save ---", "load" })) << "row " << row;
    }
}

TEST_F(DeleteAppointmentTest, AFailedSaveTakesTheMarkBackAndReadsNothing)
{
    // A failed save must clear the mark it set, leaving every row as before, and must not call
    // load.
    const std::vector<Appointment> before = state.AppointmentTable;
    Delete(2, false);
    EXPECT_EQ(steps, (std::vector<std::string> { "save --D" }));
    EXPECT_EQ(state.AppointmentTable, before);
    EXPECT_EQ(state.AppointmentCount, 3);
}

} // namespace
} // namespace pebble

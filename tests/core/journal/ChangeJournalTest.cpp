#include "core/journal/ChangeJournal.h"

#include <gtest/gtest.h>

#include "JournalFixture.h"
#include "core/store/AppointmentTable.h"

namespace pebble {
namespace {

using testing::At;
using testing::CountingIdentities;
using testing::Line;
using testing::LinesOf;
using testing::TableOf;

const std::string dentist = Line("09:30 12/03/2004", "Dentist", "High Street");
const std::string tea = Line("16:00 12/03/2004", "Tea");
const Date now = At(2004, 3, 1, 8, 0);

TEST(ChangeJournalTest, IdenticalLinesKeepTwoIdentitiesAndAChangedLineGetsANewOne)
{
    JournalState state = TableOf({ dentist, tea, dentist });
    ChangeJournal journal(CountingIdentities());
    journal.Match(state);
    EXPECT_EQ(journal.IdentityOf(0), "id1");
    EXPECT_EQ(journal.IdentityOf(1), "id2");
    EXPECT_EQ(journal.IdentityOf(2), "id3");

    // Edited outside: the tea line changed, one dentist line moved to the end.
    state = TableOf({ dentist, Line("17:00 12/03/2004", "Tea"), dentist });
    EXPECT_TRUE(journal.Match(state));
    EXPECT_EQ(journal.IdentityOf(0), "id1");
    EXPECT_EQ(journal.IdentityOf(1), "id4");
    EXPECT_EQ(journal.IdentityOf(2), "id3");
    EXPECT_FALSE(journal.Match(state));
}

TEST(ChangeJournalTest, AChangeOfOneAppointmentIsUndoneAndRedoneInItsPlace)
{
    JournalState state = TableOf({ dentist, tea, dentist });
    ChangeJournal journal(CountingIdentities());
    journal.Match(state);
    std::string refusal;
    AppointmentEdit edit;
    edit.Place = "Market Square";
    edit.MoveSeconds = 3600;
    const std::optional<TableChange> change = journal.Change(state, 2, SeriesScope::OnlyThis, edit, now, refusal);
    ASSERT_TRUE(change);
    EXPECT_EQ(LinesOf(state), (std::vector<std::string> { dentist, tea, Line("10:30 12/03/2004", "Dentist", "Market Square") }));
    EXPECT_EQ(journal.IdentityOf(2), "id3");
    ASSERT_EQ(change->appended.size(), 1u);
    EXPECT_EQ(change->appended[0].Place, "Market Square");

    std::string said;
    ASSERT_TRUE(journal.Undo(state, said));
    EXPECT_EQ(said, "Undid changing \"Dentist\".");
    EXPECT_EQ(LinesOf(state), (std::vector<std::string> { dentist, tea, dentist }));
    EXPECT_EQ(journal.IdentityOf(2), "id3");
    ASSERT_TRUE(journal.Redo(state, said));
    EXPECT_EQ(said, "Redid changing \"Dentist\".");
    EXPECT_EQ(LinesOf(state)[2], Line("10:30 12/03/2004", "Dentist", "Market Square"));
    EXPECT_FALSE(journal.Redo(state, said));
    EXPECT_EQ(said, "Nothing to redo.");
}

TEST(ChangeJournalTest, AnEditTheFileCannotHoldIsRefusedAndChangesNothing)
{
    JournalState state = TableOf({ dentist });
    ChangeJournal journal(CountingIdentities());
    journal.Match(state);
    std::string refusal;
    AppointmentEdit edit;
    edit.Description = "Tea @ five";
    EXPECT_FALSE(journal.Change(state, 0, SeriesScope::OnlyThis, edit, now, refusal));
    EXPECT_NE(refusal.find("@"), std::string::npos);
    EXPECT_EQ(LinesOf(state), std::vector<std::string> { dentist });
    EXPECT_EQ(journal.UndoCount(), 0u);
}

TEST(ChangeJournalTest, AnAdditionAndADeletionTheDialogsMadeAreSteps)
{
    JournalState state = TableOf({ dentist });
    ChangeJournal journal(CountingIdentities());
    journal.Match(state);
    AppendAppointmentFromFileLine(state, tea);
    journal.Record(state, AppendedSince(state, 1), now);
    state.AppointmentTable[0].Deleted = True;
    journal.Record(state, DeletionOf(state, 0), now);
    EXPECT_EQ(LinesOf(state), std::vector<std::string> { tea });
    ASSERT_EQ(journal.Trash().size(), 1u);
    EXPECT_EQ(journal.Trash()[0].record.Description, "Dentist");

    std::string said;
    ASSERT_TRUE(journal.Undo(state, said));
    EXPECT_EQ(said, "Undid deleting \"Dentist\".");
    EXPECT_EQ(LinesOf(state), (std::vector<std::string> { dentist, tea }));
    EXPECT_TRUE(journal.Trash().empty());
    ASSERT_TRUE(journal.Undo(state, said));
    EXPECT_EQ(said, "Undid adding \"Tea\".");
    EXPECT_EQ(LinesOf(state), std::vector<std::string> { dentist });
    EXPECT_FALSE(journal.Undo(state, said));
    EXPECT_EQ(said, "Nothing to undo.");
}

TEST(ChangeJournalTest, AStepWhoseLinesWereChangedOutsideIsNotUndone)
{
    JournalState state = TableOf({ dentist });
    ChangeJournal journal(CountingIdentities());
    journal.Match(state);
    AppendAppointmentFromFileLine(state, tea);
    journal.Record(state, AppendedSince(state, 1), now);
    state = TableOf({ dentist, Line("16:00 12/03/2004", "Tea with Ann"), dentist });
    journal.Match(state);
    std::string said;
    EXPECT_FALSE(journal.Undo(state, said));
    EXPECT_EQ(said, "That change cannot be undone: its appointments are no longer in the file.");
    EXPECT_EQ(LinesOf(state), (std::vector<std::string> { dentist, Line("16:00 12/03/2004", "Tea with Ann"), dentist }));
}

} // namespace
} // namespace pebble

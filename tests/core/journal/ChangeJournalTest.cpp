/*
 * Exercises the change journal on in-memory tables: the identities it gives rows and keeps across
 * outside edits, changes applied with undo and redo, refused edits, additions and deletions
 * recorded after they were made, the trash with restoring and a thirty-day purge, and a thousand
 * random steps undone in a row. CountingIdentities makes the identities predictable as id1, id2
 * and so on.
 */
#include "core/journal/ChangeJournal.h"

#include <random>

#include <gtest/gtest.h>

#include "JournalFixture.h"
#include "core/store/AppointmentTable.h"

namespace pebble {
namespace {

using namespace testing;

// Two equal dentist lines make rows that their content alone cannot tell apart.
const std::string dentist = Line("09:30 12/03/2004", "Dentist", "High Street");
const std::string tea = Line("16:00 12/03/2004", "Tea");
const Date now = At(2004, 3, 1, 8, 0);

TEST(ChangeJournalTest, IdenticalLinesKeepTwoIdentitiesAndAChangedLineGetsANewOne)
{
    JournalState state = TableOf({ dentist, tea, dentist });
    ChangeJournal journal(CountingIdentities());
    journal.Match(state);
    // The first Match gives each row a new identity in table order, duplicates included.
    EXPECT_EQ(journal.IdentityOf(0), "id1");
    EXPECT_EQ(journal.IdentityOf(1), "id2");
    EXPECT_EQ(journal.IdentityOf(2), "id3");

    // Edited outside: the tea line changed, one dentist line moved to the end.
    state = TableOf({ dentist, Line("17:00 12/03/2004", "Tea"), dentist });
    // Match returns true when it had to change identities: rows whose lines are unchanged keep
    // theirs and the altered tea line gets id4; matching the same table again finds nothing to do.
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
    // MoveSeconds shifts the start, so 09:30 becomes 10:30, and the row keeps its identity id3.
    edit.MoveSeconds = 3600;
    const std::optional<TableChange> change = journal.Change(state, 2, SeriesScope::OnlyThis, edit, now, refusal);
    ASSERT_TRUE(change);
    EXPECT_EQ(LinesOf(state), (std::vector<std::string> { dentist, tea, Line("10:30 12/03/2004", "Dentist", "Market Square") }));
    EXPECT_EQ(journal.IdentityOf(2), "id3");
    // The change reports the changed record among appended, with its new place.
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
    // Lines separate their fields with " @ ", so a description holding @ is refused with a text
    // naming it, and neither the table nor the undo list changes.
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
    // AppendedSince(state, 1) takes the rows from 1 on as the addition; a deletion made by setting
    // Deleted is then recorded with DeletionOf, which puts the record in the trash.
    journal.Record(state, AppendedSince(state, 1), now);
    state.AppointmentTable[0].Deleted = True;
    journal.Record(state, DeletionOf(state, 0), now);
    EXPECT_EQ(LinesOf(state), std::vector<std::string> { tea });
    ASSERT_EQ(journal.Trash().size(), 1u);
    EXPECT_EQ(journal.Trash()[0].record.Description, "Dentist");

    std::string said;
    // Undo takes the latest step first, putting the dentist back and emptying the trash.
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
    // The added tea line no longer exists after the outside edit, so the undo is refused and the
    // file is left as it is.
    EXPECT_FALSE(journal.Undo(state, said));
    EXPECT_EQ(said, "That change cannot be undone: its appointments are no longer in the file.");
    EXPECT_EQ(LinesOf(state), (std::vector<std::string> { dentist, Line("16:00 12/03/2004", "Tea with Ann"), dentist }));
}

TEST(ChangeJournalTest, ARestoredAppointmentTakesANewIdentityAndTheTrashForgetsAfterThirtyDays)
{
    JournalState state = TableOf({ dentist, tea });
    ChangeJournal journal(CountingIdentities());
    journal.Match(state);
    // As Trash()[0] being Tea shows, the second Delete of row 0 takes the tea line, and the trash
    // lists the latest deletion first.
    journal.Delete(state, { 0 }, SeriesScope::OnlyThis, now);
    journal.Delete(state, { 0 }, SeriesScope::OnlyThis, now.AddDays(1));
    ASSERT_EQ(journal.Trash().size(), 2u);
    EXPECT_EQ(journal.Trash()[0].record.Description, "Tea");
    // Restore takes indices into the trash, so 1 is the dentist; the restored row is appended with
    // a fresh identity, id3, not its old one.
    const TableChange restored = journal.Restore(state, { 1 }, now.AddDays(2));
    ASSERT_EQ(restored.appended.size(), 1u);
    EXPECT_EQ(LinesOf(state), std::vector<std::string> { dentist });
    EXPECT_EQ(journal.IdentityOf(0), "id3");
    ASSERT_EQ(journal.Trash().size(), 1u);

    std::string said;
    ASSERT_TRUE(journal.Undo(state, said));
    EXPECT_EQ(said, "Undid restoring \"Dentist\".");
    EXPECT_TRUE(LinesOf(state).empty());
    EXPECT_EQ(journal.Trash().size(), 2u);

    // The dentist was deleted at now, and undoing the restore kept that time, so it is purged
    // exactly thirty days later and not a second before; the tea, deleted a day later, stays.
    EXPECT_FALSE(journal.Purge(now.AddDays(30).AddSeconds(-1)));
    EXPECT_TRUE(journal.Purge(now.AddDays(30)));
    ASSERT_EQ(journal.Trash().size(), 1u);
    EXPECT_EQ(journal.Trash()[0].record.Description, "Tea");
}

TEST(ChangeJournalTest, UndoingAThousandRandomStepsInARowGivesBackTheFileByteForByte)
{
    // A fixed seed repeats the same thousand steps on every run.
    std::mt19937 random(1000);
    const auto pick = [&random](int high) { return std::uniform_int_distribution<int>(0, high)(random); };
    JournalState state = TableOf({ dentist, tea, dentist, Line("08:00 15/03/2004", "Gym") });
    const std::vector<std::string> start = LinesOf(state);
    ChangeJournal journal(CountingIdentities());
    journal.Match(state);
    for (int step = 0; step < 1000; ++step) {
        const int rows = state.AppointmentCount;
        // An empty table always adds; otherwise pick(3) gives 0 to 3, so changes come twice as
        // often as additions or deletions, and the scope is one of three values.
        const int kind = rows == 0 ? 0 : pick(3);
        const auto scope = static_cast<SeriesScope>(pick(2));
        std::string refusal;
        if (kind == 0) {
            AppendAppointmentFromFileLine(state, Line("1" + std::to_string(pick(9)) + ":00 1" + std::to_string(pick(9)) + "/03/2004", "New"));
            journal.Record(state, AppendedSince(state, rows), now);
        } else if (kind == 1) {
            journal.Delete(state, { pick(rows - 1) }, scope, now);
        } else {
            AppointmentEdit edit;
            // The step number in the description makes every edit alter its lines, so each change
            // is recorded and UndoCount can reach exactly 1000.
            edit.Description = "Changed " + std::to_string(step);
            edit.MoveSeconds = 60 * pick(100);
            journal.Change(state, pick(rows - 1), scope, edit, now, refusal);
        }
    }
    ASSERT_EQ(journal.UndoCount(), 1000u);
    std::string said;
    for (int step = 0; step < 1000; ++step)
        ASSERT_TRUE(journal.Undo(state, said)) << step << ": " << said;
    EXPECT_EQ(LinesOf(state), start);
}

} // namespace
} // namespace pebble

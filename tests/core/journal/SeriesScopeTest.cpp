/*
 * Tests how a ChangeJournal groups appointments into series and applies a change or deletion at
 * one of three scopes: only this occurrence, this and the following ones, or the whole series. The
 * fixture builds a table with one lone lunch and lets the journal match it. It then appends five
 * weekly choir evenings and records them in one step, so the journal holds them as one series with
 * a rule. Tests change, delete and undo through the journal, then read back descriptions, file
 * lines, rules and series records. The last test uses a table with no records, where the journal
 * gathers a series from appointments that are alike.
 */
#include <gtest/gtest.h>

#include "JournalFixture.h"
#include "core/store/AppointmentTable.h"

namespace pebble {
namespace {

using namespace testing;

const Date now = At(2004, 9, 1, 8, 0);

// Five Mondays of choir, made as the recurrence dialog makes a series, after one lone appointment.
class SeriesScopeTest : public ::testing::Test {
protected:
    SeriesScopeTest()
        : state(TableOf({ Line("12:00 07/09/2004", "Lunch") }))
        , journal(CountingIdentities())
    {
        // Matching before the appends lets the Record call below leave row 0 out of the series, as
        // the first test checks.
        journal.Match(state);
        // Rows 1 to 4 are the Mondays 6 to 27 September at 19:00, and row 5, on 4 October, ends
        // the series.
        for (const char* day : { "06", "13", "20", "27" })
            AppendAppointmentFromFileLine(state, Line("19:00 " + std::string(day) + "/09/2004", "Choir", "Hall"));
        AppendAppointmentFromFileLine(state, Line("19:00 04/10/2004", "Choir", "Hall"));
        journal.Record(state, AppendedSince(state, 1), now);
    }

    std::vector<std::string> Descriptions()
    {
        std::vector<std::string> texts;
        for (int row = 0; row < state.AppointmentCount; ++row)
            texts.push_back(state.AppointmentTable[static_cast<std::size_t>(row)].Description);
        return texts;
    }

    // Sets the description on every row the scope takes from row, and moves each by move seconds;
    // a zero move keeps the times. Returns whether the journal accepted the change and drops any
    // refusal text.
    bool ChangeTo(int row, SeriesScope scope, const std::string& description, std::int64_t move = 0)
    {
        AppointmentEdit edit;
        edit.Description = description;
        edit.MoveSeconds = move;
        std::string refusal;
        return journal.Change(state, row, scope, edit, now, refusal).has_value();
    }

    JournalState state;
    ChangeJournal journal;
};

TEST_F(SeriesScopeTest, TheDialogsSeriesIsRecordedWithARuleAndItsMembers)
{
    const SeriesRecord* series = journal.SeriesOf(3);
    ASSERT_NE(series, nullptr);
    // The rule's UNTIL is the day of the last occurrence, 4 October.
    EXPECT_EQ(RecurrenceRuleText(*series), "FREQ=WEEKLY;UNTIL=20041004");
    EXPECT_EQ(series->members.size(), 5u);
    EXPECT_TRUE(journal.InSeries(state, 1));
    EXPECT_FALSE(journal.InSeries(state, 0));
    // Scopes run from the given row: from row 3, 20 September, the following ones are rows 3, 4
    // and 5.
    EXPECT_EQ(journal.RowsInScope(state, 3, SeriesScope::ThisAndFollowing), (std::vector<int> { 3, 4, 5 }));
    EXPECT_EQ(journal.RowsInScope(state, 3, SeriesScope::OnlyThis), std::vector<int> { 3 });
}

TEST_F(SeriesScopeTest, ThisAndTheFollowingSplitsTheSeriesAndTheWholeSeriesThenActsOnItsPart)
{
    // Moving rows 3 to 5 by 3600 seconds turns 19:00 into 20:00, so row 3 reads 20:00 20/09/2004
    // while its place stays Hall.
    ASSERT_TRUE(ChangeTo(3, SeriesScope::ThisAndFollowing, "Choir (new hall)", 3600));
    EXPECT_EQ(Descriptions(), (std::vector<std::string> { "Lunch", "Choir", "Choir", "Choir (new hall)", "Choir (new hall)", "Choir (new hall)" }));
    EXPECT_EQ(LinesOf(state)[3], Line("20:00 20/09/2004", "Choir (new hall)", "Hall"));
    // After the split the earlier series ends on 13 September, the last week before the changed
    // part, and the later series keeps the old end.
    EXPECT_EQ(RecurrenceRuleText(*journal.SeriesOf(1)), "FREQ=WEEKLY;UNTIL=20040913");
    EXPECT_EQ(RecurrenceRuleText(*journal.SeriesOf(4)), "FREQ=WEEKLY;UNTIL=20041004");

    // The earlier part is a series of its own now, and the later part too.
    ASSERT_TRUE(ChangeTo(2, SeriesScope::WholeSeries, "Old choir"));
    ASSERT_TRUE(ChangeTo(5, SeriesScope::WholeSeries, "New choir"));
    EXPECT_EQ(Descriptions(), (std::vector<std::string> { "Lunch", "Old choir", "Old choir", "New choir", "New choir", "New choir" }));

    std::string said;
    // Three undos take back the two whole-series renames and the split, so the five rows form one
    // series again.
    for (int step = 0; step < 3; ++step)
        ASSERT_TRUE(journal.Undo(state, said));
    EXPECT_EQ(Descriptions(), (std::vector<std::string> { "Lunch", "Choir", "Choir", "Choir", "Choir", "Choir" }));
    EXPECT_EQ(journal.RowsInScope(state, 5, SeriesScope::WholeSeries), (std::vector<int> { 1, 2, 3, 4, 5 }));
}

TEST_F(SeriesScopeTest, OnlyTheFieldsChangedAreAppliedToEachOccurrence)
{
    // Row 2, 13 September, is moved 30 minutes on its own with its text unchanged, which marks it
    // changedAlone in its series.
    ASSERT_TRUE(ChangeTo(2, SeriesScope::OnlyThis, "Choir", 1800));
    AppointmentEdit edit;
    edit.Place = "Church";
    std::string refusal;
    // An edit that sets only Place changes every member's place and nothing else.
    ASSERT_TRUE(journal.Change(state, 1, SeriesScope::WholeSeries, edit, now, refusal));
    // The one moved alone keeps its own time; each keeps its day.
    EXPECT_EQ(LinesOf(state)[1], Line("19:00 06/09/2004", "Choir", "Church"));
    EXPECT_EQ(LinesOf(state)[2], Line("19:30 13/09/2004", "Choir", "Church"));
    EXPECT_EQ(LinesOf(state)[5], Line("19:00 04/10/2004", "Choir", "Church"));
    EXPECT_TRUE(journal.SeriesOf(2)->members[1].changedAlone);
}

TEST_F(SeriesScopeTest, DeletionsFollowTheScopeAndTheRecordKeepsWhatWasDeletedAlone)
{
    journal.Delete(state, { 2 }, SeriesScope::OnlyThis, now);
    // Deleting one occurrence on its own keeps its date in the series record.
    EXPECT_EQ(journal.SeriesOf(1)->deletedOccurrences, std::vector<Date> { At(2004, 9, 13, 19, 0) });
    // Row 2 is the 20th now: it goes with the two after it, and the rule ends before it.
    journal.Delete(state, { 2 }, SeriesScope::ThisAndFollowing, now);
    EXPECT_EQ(Descriptions(), (std::vector<std::string> { "Lunch", "Choir" }));
    EXPECT_EQ(RecurrenceRuleText(*journal.SeriesOf(1)), "FREQ=WEEKLY;UNTIL=20040913");
    // The trash holds four rows: the 13 September occurrence deleted on its own and the three
    // removed by the split deletion.
    EXPECT_EQ(journal.Trash().size(), 4u);
    // Deleting the last member with the whole-series scope leaves the journal with no series at
    // all.
    journal.Delete(state, { 1 }, SeriesScope::WholeSeries, now);
    EXPECT_EQ(Descriptions(), std::vector<std::string> { "Lunch" });
    EXPECT_TRUE(journal.AllSeries().empty());
}

TEST(AllLikeThisTest, AnAppointmentWithoutARecordGathersThoseWithTheSameTextsTimeAndReminders)
{
    // Row 2 differs in time, row 3 in place and row 4 in its reminder field, so only rows 0, 1 and
    // 5 are alike.
    JournalState state = TableOf({ Line("19:00 06/09/2004", "Choir", "Hall"), Line("19:00 20/09/2004", "Choir", "Hall"),
        Line("19:30 13/09/2004", "Choir", "Hall"), Line("19:00 13/09/2004", "Choir", "Church"),
        Line("19:00 27/09/2004", "Choir", "Hall", "True @ False @ False @ False @ True"),
        Line("19:00 13/09/2004", "Choir", "Hall") });
    ChangeJournal journal(CountingIdentities());
    journal.Match(state);
    // The gathered series is ordered by date, not by row: 6, 13, then 20 September.
    EXPECT_EQ(journal.RowsInScope(state, 1, SeriesScope::WholeSeries), (std::vector<int> { 0, 5, 1 }));
    // From row 5, 13 September, the following ones are that row and row 1.
    EXPECT_EQ(journal.RowsInScope(state, 5, SeriesScope::ThisAndFollowing), (std::vector<int> { 5, 1 }));
    EXPECT_TRUE(journal.InSeries(state, 0));
    // Row 2 is like no other row, so it belongs to no series.
    EXPECT_FALSE(journal.InSeries(state, 2));
}

} // namespace
} // namespace pebble

/*
 * Tests how the appointment table becomes sync items and how stored items become appointments
 * again. Each test writes the appointments file into a temporary folder, and FolderRun loads it
 * and tells the journal, as one sync run would. AppointmentsSide takes stores and removals and
 * passes journal lines for steps on the server straight through. It holds back the status line of
 * a local step until Flush has saved the file, and it refuses an item that a full table cannot
 * take whole.
 */
#include <gtest/gtest.h>

#include "../journal/JournalFixture.h"
#include "core/journal/JournalledSave.h"
#include "core/store/AppointmentTable.h"
#include "core/store/DataFileNames.h"
#include "core/sync/AppointmentItems.h"
#include "support/RecordingMessageBoxes.h"
#include "support/TempFolder.h"

namespace pebble {
namespace {

using testing::At;
using testing::Line;
using testing::RecordingMessageBoxes;
using testing::TempFolder;

// The one clock the tests pass to loading, recording, saving and the side.
const Date now = At(2004, 9, 1, 8, 0);

// Collects, in order, what the side passes on to the sync journal, so a test can see when each
// line arrives.
struct Lines final : SyncJournal {
    void Record(const std::string& line) override { recorded.push_back(line); }
    std::vector<std::string> recorded;
};

// A sync's run on the folder: the table loaded and the journal told so.
struct FolderRun {
    // Members are built in declaration order, so boxes and chosen exist before files and journal
    // take them. The table must be loaded before the journal is told of it.
    explicit FolderRun(const TempFolder& folder)
        : files(folder.Path(), boxes)
        , journal(folder.Path(), chosen.Source())
    {
        files.LoadAppointments(state);
        journal.Loaded(state, now);
    }
    // Null when no item has the identity, so a test can assert its absence.
    AppointmentItems Items() const { return CollectAppointmentItems(state, journal.Journal()); }

    RecordingMessageBoxes boxes;
    ChosenIdentities chosen;
    DataFiles files;
    JournalFile journal;
    JournalState state;
};

const LocalItem* Find(const AppointmentItems& items, const std::string& identity)
{
    for (const LocalItem& item : items.items)
        if (item.identity == identity)
            return &item;
    return nullptr;
}

// Parses one file line into a throwaway state. The line must yield an appointment for front() to
// return one.
Appointment Read(const std::string& line)
{
    JournalState state;
    AppendAppointmentFromFileLine(state, line);
    return state.AppointmentTable.front();
}

class AppointmentItemsTest : public ::testing::Test {
protected:
    // Lunch alone, and a weekly series of three Choir rehearsals.
    void SetUp() override
    {
        folder.Write(AppointmentsFileName, Line("12:00 07/09/2004", "Lunch") + "\r\n");
        FolderRun run(folder);
        // Lunch is the only record loaded, so its identity is the one the journal gives index 0.
        lunch = run.journal.Journal().IdentityOf(0);
        for (const char* day : { "06", "13", "20" })
            AppendAppointmentFromFileLine(run.state, Line("19:00 " + std::string(day) + "/09/2004", "Choir"));
        // AppendedSince(state, 1) names the three Choir records after Lunch. They are journalled,
        // then saved with the journal, and record 1, the first Choir, gives the series id.
        run.journal.Journal().Record(run.state, AppendedSince(run.state, 1), now);
        ASSERT_TRUE(SaveJournalled(run.files, run.journal, run.state, AppendedSince(run.state, 1), now).saved);
        choir = run.journal.Journal().SeriesOf(1)->id;
    }

    TempFolder folder;
    std::string lunch;
    std::string choir;
};

TEST_F(AppointmentItemsTest, ASeriesIsOneItemAndSentAsItsRecord)
{
    FolderRun run(folder);
    const AppointmentItems items = run.Items();
    // Four appointments, two items: Lunch, and the Choir series.
    ASSERT_EQ(items.items.size(), 2U);
    ASSERT_TRUE(Find(items, lunch));
    const LocalItem* series = Find(items, choir);
    ASSERT_TRUE(series);
    EXPECT_EQ(ItemAppointments(series->content).size(), 3U);
    // Only the series item carries its series record when sent. Lunch goes without one.
    const EventToSend sent = EventOfItem(*series, run.state, run.journal.Journal(), items);
    ASSERT_TRUE(sent.series);
    EXPECT_EQ(sent.series->id, choir);
    EXPECT_FALSE(EventOfItem(*Find(items, lunch), run.state, run.journal.Journal(), items).series);
}

// What a sync stores keeps its item's identity in the next run, beside an
// edit the tray program saved meanwhile, and the engine's journal hears of
// a step here only once the file holds it, of a step on the server alone at once.
TEST_F(AppointmentItemsTest, WhatIsStoredKeepsItsItemAndItsStepIsJournaledOnceSaved)
{
    const std::string tea = Line("16:00 08/09/2004", "Tea", "Garden");
    const std::string walk = Line("09:00 09/09/2004", "Walk");
    {
        FolderRun run(folder);
        Lines lines;
        AppointmentsSide side(run.files, run.journal, run.state, run.chosen, lines, now);
        side.Store({ "phone-1", ItemContent({ Read(tea), Read(walk) }) });
        side.Remove(lunch);
        side.Store({ choir, ItemContent({ Read(Line("19:30 06/09/2004", "Choir")) }) });
        const std::string here = StatusLine({ "phone-1", "/c/phone-1.ics", "\"1\"", 1, 1 });
        side.Record(here);
        side.Record(ForgottenLine("server only"));
        // The line for the server-only step is already through. The status line of phone-1 waits
        // because the file does not yet hold phone-1.
        EXPECT_EQ(lines.recorded, std::vector<std::string> { ForgottenLine("server only") });
        // The tray program saves an appointment of its own meanwhile.
        folder.Write(AppointmentsFileName, folder.Read(AppointmentsFileName) + Line("08:00 10/09/2004", "Run") + "\r\n");
        // Flush must save over the file as the tray program left it, keeping Run, and only then
        // pass on the held status line.
        ASSERT_TRUE(side.Flush());
        EXPECT_EQ(lines.recorded, (std::vector<std::string> { ForgottenLine("server only"), here }));
    }
    FolderRun next(folder);
    const AppointmentItems items = next.Items();
    EXPECT_FALSE(Find(items, lunch));
    ASSERT_TRUE(Find(items, "phone-1"));
    EXPECT_EQ(Find(items, "phone-1")->content, ItemContent({ Read(tea), Read(walk) }));
    ASSERT_TRUE(Find(items, choir));
    EXPECT_EQ(ItemAppointments(Find(items, choir)->content).size(), 1U);
    EXPECT_EQ(items.items.size(), 3U); // and the tray program's Run
}

// A conflict stores its copy, and the same sync may meet the copy again.
TEST_F(AppointmentItemsTest, AnItemStoredTwiceInOneBatchIsThereOnce)
{
    const std::string tea = Line("16:00 08/09/2004", "Tea");
    {
        FolderRun run(folder);
        Lines lines;
        AppointmentsSide side(run.files, run.journal, run.state, run.chosen, lines, now);
        side.Store({ "copy", ItemContent({ Read(tea) }) });
        side.Store({ "copy", ItemContent({ Read(tea) }) });
        ASSERT_TRUE(side.Flush());
    }
    FolderRun next(folder);
    ASSERT_TRUE(Find(next.Items(), "copy"));
    // The two stores in the batch leave one item with one appointment, not two.
    EXPECT_EQ(ItemAppointments(Find(next.Items(), "copy")->content).size(), 1U);
}

TEST_F(AppointmentItemsTest, AnItemAFullTableCannotTakeWholeWaitsAndIsNamed)
{
    std::string text;
    // Leaves room for exactly one more appointment. With N as the maximum, N−1 fillers plus the
    // pair would make N+1.
    for (int i = 0; i < MaxAppointmentCount - 1; ++i)
        text += Line("10:00 01/01/2005", "Filler " + std::to_string(i)) + "\r\n";
    folder.Write(AppointmentsFileName, text);
    FolderRun run(folder);
    Lines lines;
    AppointmentsSide side(run.files, run.journal, run.state, run.chosen, lines, now);
    EXPECT_THROW(side.Store({ "two", ItemContent({ Read(Line("10:00 02/01/2005", "Pair")),
                                           Read(Line("11:00 02/01/2005", "Pair")) }) }),
        SyncStepWaits);
    // The refused item is named, by its description, in one of the side's messages.
    ASSERT_EQ(side.Messages().size(), 1U);
    EXPECT_NE(side.Messages()[0].find("Pair"), std::string::npos);
    side.Store({ "one", ItemContent({ Read(Line("10:00 03/01/2005", "Single")) }) });
    ASSERT_TRUE(side.Flush());
    // N−1 fillers plus Single make N, so nothing of the refused pair was stored.
    EXPECT_EQ(FolderRun(folder).state.AppointmentCount, MaxAppointmentCount);
}

} // namespace
} // namespace pebble

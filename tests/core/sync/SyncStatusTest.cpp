/*
 * Tests that sync state written by SyncStateText reads back unchanged, even with tabs, line ends
 * and backslashes in its fields. It also checks that malformed text reads as nothing.
 * LoadSyncState must replay journal lines written after the last save and drop a final line cut
 * short. A damaged state file must be flagged as unreadable and give no items, whereas a missing
 * file must not be flagged.
 */
#include <gtest/gtest.h>

#include "core/sync/SyncStateFile.h"
#include "core/sync/SyncStatus.h"
#include "support/TempFolder.h"

namespace pebble {
namespace {

SyncState AwkwardState()
{
    SyncState state;
    // The token holds a tab and a percent sign, which the text form must carry through.
    state.syncToken = "http://radicale.org/ns/sync/5e1\t%";
    // The last field is the largest 64-bit value, so the full width must survive.
    state.items["plain"] = { "plain", "/cal/plain.ics", "\"e1\"", 1, 0xffffffffffffffff };
    // Tabs, line ends and backslashes inside the fields.
    state.items["odd\tone\r\n\\t"] = { "odd\tone\r\n\\t", "/cal/odd%20one.ics", "W/\"e\n2\"", 0x0123456789abcdef, 42 };
    return state;
}

TEST(SyncState, ComesBackAsWritten)
{
    const SyncState state = AwkwardState();
    EXPECT_EQ(ReadSyncState(SyncStateText(state)), state);
}

TEST(SyncState, ThatCannotBeReadIsNone)
{
    const std::string good = SyncStateText(AwkwardState());
    // Rejected texts: empty text; an item line with nothing written before it; numbers not in
    // sixteen-digit form; an empty key; an unknown backslash escape; and an unknown line kind.
    for (const std::string& text : { std::string(), std::string("item\tx\t/h\te\t0000000000000001\t0000000000000001\n"),
             good + "item\tx\t/h\te\t1\t1\n", good + "item\t\t/h\te\t0000000000000001\t0000000000000001\n",
             good + "gone\tx\\q\n", good + "what\n" })
        EXPECT_FALSE(ReadSyncState(text)) << text;
}

TEST(SyncStateFile, ReplaysTheJournalOfASyncCutShort)
{
    const testing::TempFolder folder;
    SyncState state = AwkwardState();
    SaveSyncState(folder.Path(), state);
    {
        // The journal is scoped so it is closed before the test cuts its file short.
        FileSyncJournal journal(folder.Path());
        journal.Record(StatusLine({ "new", "/cal/new.ics", "\"n\"", 7, 7 }));
        journal.Record(ForgottenLine("plain"));
        journal.Record(TokenLine("t2"));
    }
    // The crash came in the middle of the next line.
    folder.Write("Sync.journal", folder.Read("Sync.journal") + "item\tcut\t/cal/c");

    // This is the state expected from replaying the three recorded lines; the cut line must add
    // nothing.
    state.items["new"] = { "new", "/cal/new.ics", "\"n\"", 7, 7 };
    state.items.erase("plain");
    state.syncToken = "t2";
    const LoadedSyncState loaded = LoadSyncState(folder.Path());
    EXPECT_FALSE(loaded.unreadable);
    EXPECT_EQ(loaded.state, state);

    // Saving folds the replayed state into the state file and deletes the journal.
    SaveSyncState(folder.Path(), loaded.state);
    EXPECT_FALSE(std::filesystem::exists(folder / "Sync.journal"));
    EXPECT_EQ(LoadSyncState(folder.Path()).state, state);
}

TEST(SyncStateFile, ThatIsDamagedLeavesNoHistoryAndSaysSo)
{
    const testing::TempFolder folder;
    EXPECT_FALSE(LoadSyncState(folder.Path()).unreadable) << "no file is a first sync";
    folder.Write("Sync.state", "garbage\n");
    const LoadedSyncState loaded = LoadSyncState(folder.Path());
    // Garbage, unlike a missing file, is flagged, and no earlier items are kept.
    EXPECT_TRUE(loaded.unreadable);
    EXPECT_TRUE(loaded.state.items.empty());
}

} // namespace
} // namespace pebble

#pragma once

#include <deque>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/common/Date.h"
#include "core/journal/JournalFile.h"
#include "core/store/DataFiles.h"
#include "core/sync/EventItem.h"
#include "core/sync/SyncEngine.h"

namespace pebble {

// The identity of the n-th appointment stored here for the item `item`, as
// a sync stores what the server holds: "<n>|<item>".
std::string ReceivedRowIdentity(std::size_t n, std::string_view item);

// The item a row belongs to: the item it was stored for, else its series,
// else its own identity.
std::string ItemOfRow(const ChangeJournal& journal, int row);

// The appointments as the sync's items, and the rows of each.
struct AppointmentItems {
    std::vector<LocalItem> items;
    std::unordered_map<std::string, std::vector<int>> rows;
};
AppointmentItems CollectAppointmentItems(const JournalState& state, const ChangeJournal& journal);

// What an item is sent as: the series of its record where its rows are
// that series whole, else the appointments its content holds.
EventToSend EventOfItem(const LocalItem& item, const JournalState& state, const ChangeJournal& journal,
    const AppointmentItems& collected);

// Hands out the identities the next appended rows are to take, in order,
// and random ones when none is waiting.
struct ChosenIdentities {
    std::deque<std::string> waiting;
    IdentitySource Source();
};

// The appointments' side of a sync: the changes are made on the table and
// saved together, as an outside edit is (a tray program running on the
// folder loads them), at most `batch` items at a time. The engine's journal
// lines of the items changed here wait until the table holding their changes
// is saved, so that no status ever claims a change the file does not hold;
// the others are journaled at once.
class AppointmentsSide final : public SyncLocalSide, public SyncJournal {
public:
    AppointmentsSide(DataFiles& files, JournalFile& journal, JournalState& state, ChosenIdentities& identities,
        SyncJournal& lines, Date now, std::size_t batch = 1000);

    void Store(const LocalItem& item) override;
    void Remove(const std::string& identity) override;
    void Record(const std::string& line) override;

    // Saves what waits, then hands its journal lines on. False when the
    // save failed (the lines are dropped: every step is safe to redo).
    bool Flush();

    const AppointmentItems& Items() const { return items_; }
    // What could not be stored, one line each, naming it.
    const std::vector<std::string>& Messages() const { return messages_; }

private:
    void Collect();
    void SavedFirstWhenTouched(const std::string& identity);
    void Delete(const std::string& identity);
    void FlushWhenFull();

    DataFiles& files_;
    JournalFile& journal_;
    JournalState& state_;
    ChosenIdentities& identities_;
    SyncJournal& lines_;
    Date now_;
    std::size_t batch_;
    AppointmentItems items_;
    int firstAppended_ = 0;
    std::size_t live_ = 0; // appointments the table holds
    TableChange change_;
    std::size_t waitingItems_ = 0;
    std::vector<std::string> waitingLines_;
    std::set<std::string> touched_; // the items written since the last save, escaped as the journal's lines hold them
    std::vector<std::string> messages_;
};

} // namespace pebble

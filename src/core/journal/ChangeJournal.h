#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/journal/AppointmentEdit.h"
#include "core/journal/Identity.h"
#include "core/journal/JournalStep.h"
#include "core/journal/SeriesRecord.h"
#include "core/journal/SeriesScope.h"
#include "core/journal/TrashedAppointment.h"
#include "core/state/JournalState.h"
#include "core/store/TableChange.h"

namespace pebble {

// How long the trash and the steps that can be undone keep what they hold.
inline constexpr std::int64_t KeptSeconds = 30LL * Date::SecondsPerDay;
// The steps kept to undo: always the last KeptSteps, and older ones up to
// MostKeptSteps while all of them hold at most KeptStepLines lines, so that
// a few changes of long series do not make the journal huge.
inline constexpr std::size_t KeptSteps = 50;
inline constexpr std::size_t MostKeptSteps = 1000;
inline constexpr std::size_t KeptStepLines = 50000;

// The identity of every appointment in the table, the series the recurrence
// dialog made, the steps that can be undone and done again, and the trash.
//
// Its rows stand beside the table's slots, one each. Appointments.txt may
// change behind the program's back, so after every load the table's lines are
// matched to the identities known as a multiset by exact content (Match):
// two identical lines keep two identities, a line changed outside gets a new
// one and leaves its series, and nothing else moves.
//
// Each change (Record, Change, Delete, Undo, Redo, Restore) is made on the
// table and gives back the TableChange its save needs; it is marked pending
// until the caller says the save went through (Committed), so that a journal
// written before the save can tell, after a kill, whether the save landed.
class ChangeJournal {
public:
    explicit ChangeJournal(IdentitySource newIdentity = RandomIdentity);

    // Which change is waiting for its save.
    enum class Pending { None, Done, Undone, Redone };

    // After a load: each slot takes the identity of a known row with the same
    // line, in order; lines not known get new identities, and identities no
    // line took leave their series. True when an identity was made or dropped.
    bool Match(const JournalState& state);

    const std::string& IdentityOf(int row) const;
    // The row holding the identity, or -1.
    int RowOf(const std::string& id) const;
    // The record of the series the row's appointment belongs to, if any.
    const SeriesRecord* SeriesOf(int row) const;
    bool InSeries(const JournalState& state, int row) const;
    std::vector<int> RowsInScope(const JournalState& state, int row, SeriesScope scope) const;

    // Records an addition or a deletion the table holds already: the records
    // `change` appended are its last slots, the ones it deleted are marked
    // Deleted. Appended records that follow one step are recorded as a series.
    void Record(JournalState& state, const TableChange& change, Date now);
    // An import's additions, one step; what it adds is in no series.
    void RecordImport(JournalState& state, const TableChange& change, Date now);
    // Applies `edit` to what `scope` takes from `row`. Nothing, with `refusal`
    // saying why, when the edit cannot be stored; an empty change when the
    // row is gone or nothing would change.
    std::optional<TableChange> Change(
        JournalState& state, int row, SeriesScope scope, const AppointmentEdit& edit, Date now, std::string& refusal);
    TableChange Delete(JournalState& state, const std::vector<int>& rows, SeriesScope scope, Date now);
    // Nothing, with `said` telling why, when there is nothing to take back.
    std::optional<TableChange> Undo(JournalState& state, std::string& said);
    std::optional<TableChange> Redo(JournalState& state, std::string& said);
    // `indices` into Trash(); each restored appointment takes a new identity.
    TableChange Restore(JournalState& state, const std::vector<std::size_t>& indices, Date now);

    // Most recently deleted first.
    std::vector<TrashedAppointment> Trash() const;
    // Forgets what the trash and the steps hold from `KeptSeconds` or more
    // before now; true when it forgot anything.
    bool Purge(Date now);

    Pending WaitingForSave() const { return pending_; }
    void Committed() { pending_ = Pending::None; }
    // After a kill: the change waiting for its save is taken back on the
    // identities, the series and the trash when the file does not hold what
    // it put in (the save never landed); otherwise it counts as saved. True
    // when it was taken back.
    bool SettleAfterKill(const JournalState& state);

    // Where the steps are kept apart from the text; without a shelf they stay in memory.
    void UseShelf(StepShelf* shelf) { shelf_ = shelf; }
    // Puts the steps not on the shelf yet there and lets go of what they
    // hold in memory. Raises the shelf's errors.
    void Shelve();
    // The names of the steps kept, to undo and to redo.
    std::vector<std::string> StepNames() const;

    // The journal as text, its steps by name, and read back; nothing for a
    // text that is not a journal.
    std::string Text() const;
    static std::optional<ChangeJournal> FromText(std::string_view text, IdentitySource newIdentity = RandomIdentity);

    std::size_t UndoCount() const { return undo_.size(); }
    std::size_t RedoCount() const { return redo_.size(); }
    const std::map<std::string, SeriesRecord>& AllSeries() const { return series_; }

private:
    // A step that can be undone or redone. What it holds may wait on the shelf.
    struct KeptStep {
        std::string name;
        Date at;
        std::size_t lines = 0;
        std::optional<JournalStep> step;
        bool shelved = false;
    };

    struct Row {
        std::uint64_t hash = 0; // of the line; 0 for a slot without one (marked Deleted, or not storable)
        std::string id;
    };

    // `what` names the step; empty, it is named from the records.
    void RecordStep(JournalState& state, const TableChange& change, Date now, std::string what, bool mayBeSeries);
    void Sync(const JournalState& state);
    // Removes the slots marked Deleted; the new row of each old one, -1 for a removed one.
    std::vector<int> Compact(JournalState& state);
    void IndexSeries();
    // The row of each identity, kept until the rows move: its keys are views
    // of the rows' own identities, so every change of rows_ but a hash's lets it go.
    const std::unordered_map<std::string_view, int>& RowOfIdentity() const;
    // The indices of trash_ in the order Trash() shows them.
    std::vector<std::size_t> TrashOrder() const;
    void Push(JournalStep step);
    // Takes out the rows whose identities `taken` names and puts `put` in at their places.
    void Rearrange(JournalState* state, const std::vector<StepLine>& taken, const std::vector<StepLine>& put);
    void PutSeries(const std::vector<SeriesRecord>& gone, const std::vector<SeriesRecord>& back);
    void MoveTrash(const std::vector<TrashEntry>& gone, const std::vector<TrashEntry>& back);
    std::optional<TableChange> TakeStep(JournalState* state, bool undo, std::string& said);
    void DropMember(const std::string& id, bool keepAsDeleted);

    IdentitySource newIdentity_;
    std::vector<Row> rows_;
    mutable std::optional<std::unordered_map<std::string_view, int>> rowOf_;
    std::map<std::string, SeriesRecord> series_;
    std::unordered_map<std::string, std::string> seriesOf_; // member identity to series identity
    std::deque<KeptStep> undo_;
    std::deque<KeptStep> redo_;
    StepShelf* shelf_ = nullptr;
    std::vector<TrashEntry> trash_; // oldest first
    Pending pending_ = Pending::None;
};

} // namespace pebble

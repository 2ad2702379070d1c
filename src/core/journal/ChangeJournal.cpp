/*
 * Keeps an undo and redo history, a trash and series records over the appointment table. Each
 * table slot has a parallel row in rows_ with the hash of its file line and an identity string; a
 * hash of 0 marks a slot with no line. Public operations first call Sync and Compact so that rows_
 * lines up with the live records, then change the table, build a JournalStep of lines taken out
 * and put in, and hand it to Push. TakeStep replays a step backwards or forwards by identity and
 * refuses when the lines it expects are gone. Steps can be moved out to shelf_ and reloaded by
 * name, and pending_ lets SettleAfterKill take back a step whose save never reached the file.
 */
#include "core/journal/ChangeJournal.h"

#include <algorithm>
#include <set>
#include <unordered_set>
#include <utility>

#include "core/common/DateReader.h"
#include "core/common/DateText.h"
#include "core/editing/TextRefusal.h"
#include "core/journal/JournalLines.h"
#include "core/store/AppointmentTable.h"

namespace pebble {

namespace {

std::string Quoted(const Appointment& record)
{
    return "\"" + record.Description + "\"";
}

// "adding \"Dentist\"", or "adding 3 appointments" for more than one.
std::string Named(std::string_view doing, std::size_t count, const Appointment& first)
{
    if (count == 1)
        return std::string(doing) + " " + Quoted(first);
    return std::string(doing) + " " + std::to_string(count) + " appointments like " + Quoted(first);
}

// The rule reaches the last occurrence it still holds, or deleted alone.
void Tighten(SeriesRecord& series)
{
    // Both lists are sorted so that back() is the latest; for example, members on the 3rd and 10th
    // plus a deleted occurrence on the 17th give an until of midnight on the 17th.
    std::sort(series.members.begin(), series.members.end(),
        [](const SeriesMember& a, const SeriesMember& b) { return a.occurrence < b.occurrence; });
    std::sort(series.deletedOccurrences.begin(), series.deletedOccurrences.end());
    Date last = series.members.empty() ? Date() : series.members.back().occurrence;
    if (!series.deletedOccurrences.empty())
        last = std::max(last, series.deletedOccurrences.back());
    series.until = last.Midnight();
}

// Orders step lines by position, because Rearrange inserts put lines in ascending position.
bool ByPosition(const StepLine& a, const StepLine& b)
{
    return a.position < b.position;
}

} // namespace

// newIdentity_ supplies every fresh row and series identity.
ChangeJournal::ChangeJournal(IdentitySource newIdentity)
    : newIdentity_(std::move(newIdentity))
{
}

// Rebuilds rows_ from the table, reusing an old identity whenever a live record's line hashes the
// same. Identities sharing a hash are handed out first in first out, so duplicate lines keep their
// relative order. Returns true when any identity is new or left over.
bool ChangeJournal::Match(const JournalState& state)
{
    std::unordered_map<std::uint64_t, std::deque<std::string>> known;
    // The ids can be moved out because rows_ is replaced wholesale below.
    for (Row& row : rows_) {
        if (row.hash != 0)
            known[row.hash].push_back(std::move(row.id));
    }
    bool changed = false;
    const auto count = static_cast<std::size_t>(state.AppointmentCount);
    // Deleted or lineless slots keep a default row, with hash 0.
    std::vector<Row> matched(count);
    for (std::size_t slot = 0; slot < count; ++slot) {
        const Appointment& record = state.AppointmentTable[slot];
        if (record.Deleted != False)
            continue;
        const std::optional<std::string> line = LineOf(record);
        if (!line)
            continue;
        Row& row = matched[slot];
        row.hash = LineHash(*line);
        const auto found = known.find(row.hash);
        if (found != known.end() && !found->second.empty()) {
            row.id = std::move(found->second.front());
            found->second.pop_front();
        } else {
            row.id = newIdentity_();
            changed = true;
        }
    }
    // Identities no line claimed belong to appointments removed from the file; they leave their
    // series without being recorded as deleted occurrences.
    for (auto& [hash, ids] : known) {
        for (const std::string& id : ids) {
            DropMember(id, false);
            changed = true;
        }
    }
    rows_ = std::move(matched);
    // Identities moved to other slots, so the lazy index is stale.
    rowOf_.reset();
    return changed;
}

// Out of range gives a reference to a static empty string, so callers always get a valid
// reference.
const std::string& ChangeJournal::IdentityOf(int row) const
{
    static const std::string none;
    if (row < 0 || static_cast<std::size_t>(row) >= rows_.size())
        return none;
    return rows_[static_cast<std::size_t>(row)].id;
}

// Returns -1 for an identity that no row with a line holds.
int ChangeJournal::RowOf(const std::string& id) const
{
    const auto found = RowOfIdentity().find(id);
    return found == RowOfIdentity().end() ? -1 : found->second;
}

// series_.at relies on seriesOf_ naming only series that exist, which IndexSeries and DropMember
// maintain.
const SeriesRecord* ChangeJournal::SeriesOf(int row) const
{
    const auto found = seriesOf_.find(IdentityOf(row));
    if (found == seriesOf_.end())
        return nullptr;
    return &series_.at(found->second);
}

// A recorded series counts only with two or more members. A row in no recorded series counts when
// another live row, also in no recorded series, is AllLikeThis with it.
bool ChangeJournal::InSeries(const JournalState& state, int row) const
{
    if (row < 0 || row >= state.AppointmentCount || static_cast<std::size_t>(row) >= rows_.size())
        return false;
    if (const SeriesRecord* series = SeriesOf(row))
        return series->members.size() > 1;
    const Appointment& chosen = state.AppointmentTable[static_cast<std::size_t>(row)];
    for (int other = 0; other < state.AppointmentCount; ++other) {
        const Appointment& record = state.AppointmentTable[static_cast<std::size_t>(other)];
        if (other != row && record.Deleted == False && SeriesOf(other) == nullptr && AllLikeThis(record, chosen))
            return true;
    }
    return false;
}

// OnlyThis gives the row alone. Otherwise the rows come from the recorded series, or from
// AllLikeThis matches among unrecorded live rows, and ThisAndFollowing keeps only those starting
// no earlier than the chosen one.
std::vector<int> ChangeJournal::RowsInScope(const JournalState& state, int row, SeriesScope scope) const
{
    if (row < 0 || row >= state.AppointmentCount || static_cast<std::size_t>(row) >= rows_.size())
        return {};
    if (scope == SeriesScope::OnlyThis)
        return { row };
    std::vector<int> rows;
    const auto& table = state.AppointmentTable;
    if (const SeriesRecord* series = SeriesOf(row)) {
        const std::string& id = IdentityOf(row);
        const auto chosen = std::find_if(
            series->members.begin(), series->members.end(), [&id](const SeriesMember& m) { return m.id == id; });
        const std::unordered_map<std::string_view, int>& rowOf = RowOfIdentity();
        for (const SeriesMember& member : series->members) {
            const auto found = rowOf.find(member.id);
            // Members whose identity no longer has a row are skipped.
            if (found != rowOf.end() && (scope == SeriesScope::WholeSeries || member.occurrence >= chosen->occurrence))
                rows.push_back(found->second);
        }
    } else {
        const Appointment& chosen = table[static_cast<std::size_t>(row)];
        for (int other = 0; other < state.AppointmentCount; ++other) {
            const Appointment& record = table[static_cast<std::size_t>(other)];
            if (record.Deleted == False && SeriesOf(other) == nullptr && AllLikeThis(record, chosen)
                && (scope == SeriesScope::WholeSeries || record.StartDateAndTime >= chosen.StartDateAndTime))
                rows.push_back(other);
        }
    }
    // The rows are returned by start time; the stable sort keeps table order on equal starts.
    std::stable_sort(rows.begin(), rows.end(), [&table](int a, int b) {
        return table[static_cast<std::size_t>(a)].StartDateAndTime < table[static_cast<std::size_t>(b)].StartDateAndTime;
    });
    return rows;
}

// A change the user made, so appended records may be recognised as a series.
void ChangeJournal::Record(JournalState& state, const TableChange& change, Date now)
{
    RecordStep(state, change, now, {}, true);
}

// Imports are never taken as a series and are described by their count.
void ChangeJournal::RecordImport(JournalState& state, const TableChange& change, Date now)
{
    RecordStep(state, change, now,
        "importing " + std::to_string(change.appended.size()) + (change.appended.size() == 1 ? " appointment" : " appointments"),
        false);
}

// Brings rows_ up to date after the table changed: records flagged deleted are journaled as out
// and trashed, and the last change.appended.size() slots (capped at the table count) as in. For
// example, with a count of 10 and 3 appended, slots 7 to 9 are the new ones.
void ChangeJournal::RecordStep(JournalState& state, const TableChange& change, Date now, std::string what, bool mayBeSeries)
{
    const auto count = static_cast<std::size_t>(state.AppointmentCount);
    const std::size_t added = std::min(change.appended.size(), count);
    const std::size_t firstNew = count - added;
    if (rows_.size() > count)
        rows_.resize(count);
    rowOf_.reset();
    JournalStep step;
    step.at = now;
    std::set<std::string> touched;
    std::size_t position = 0;
    std::optional<Appointment> firstOut;
    // position counts only rows with lines, so each out line gets its place in the file before the
    // change.
    for (std::size_t slot = 0; slot < rows_.size(); ++slot) {
        Row& row = rows_[slot];
        if (row.hash == 0)
            continue;
        const Appointment& record = state.AppointmentTable[slot];
        // Each series is snapshotted once, before its first member is dropped; the occurrence is
        // kept as deleted, and clearing the row makes later loops skip the slot.
        if (record.Deleted != False) {
            const std::string line = LineOf(record).value_or(std::string());
            step.out.push_back({ position, line, row.id });
            step.trashed.push_back({ line, row.id, now });
            if (!firstOut)
                firstOut = record;
            if (const auto series = seriesOf_.find(row.id); series != seriesOf_.end() && touched.insert(series->second).second)
                step.seriesBefore.push_back(series_.at(series->second));
            DropMember(row.id, true);
            row = {};
        }
        ++position;
    }
    std::vector<Appointment> appended;
    // Appended slots that give no line get a default row and are never journaled.
    for (std::size_t slot = rows_.size(); slot < count; ++slot) {
        Row row;
        if (const std::optional<std::string> line = LineOf(state.AppointmentTable[slot])) {
            row = { LineHash(*line), newIdentity_() };
        }
        rows_.push_back(std::move(row));
    }
    position = 0;
    // Positions here count the file after the change, since trashed rows now have hash 0.
    for (std::size_t slot = 0; slot < count; ++slot) {
        if (rows_[slot].hash == 0)
            continue;
        if (slot >= firstNew) {
            step.in.push_back({ position, *LineOf(state.AppointmentTable[slot]), rows_[slot].id });
            appended.push_back(state.AppointmentTable[slot]);
        }
        ++position;
    }
    // Nothing journal-visible happened, so no step is pushed.
    if (step.in.empty() && step.out.empty())
        return;
    // A series emptied by the drops is no longer in series_ and is left out of seriesAfter.
    for (const std::string& id : touched) {
        if (const auto series = series_.find(id); series != series_.end())
            step.seriesAfter.push_back(series->second);
    }
    // step.in and appended were filled together, so index i pairs a new identity with its record.
    // The new series is absent from seriesBefore, so undoing the step removes it.
    if (const std::optional<Frequency> frequency = mayBeSeries ? SeriesFrequency(appended) : std::nullopt) {
        SeriesRecord series { newIdentity_(), *frequency, {}, {}, {} };
        for (std::size_t i = 0; i < appended.size(); ++i)
            series.members.push_back({ step.in[i].id, appended[i].StartDateAndTime, false });
        Tighten(series);
        series_[series.id] = series;
        step.seriesAfter.push_back(std::move(series));
        if (what.empty())
            what = "adding a series of " + std::to_string(appended.size()) + " " + Quoted(appended.front());
    }
    IndexSeries();
    MoveTrash({}, step.trashed);
    if (what.empty()) {
        if (step.out.empty())
            what = Named("adding", appended.size(), appended.front());
        else if (step.in.empty())
            what = Named("deleting", step.out.size(), *firstOut);
        else
            what = "adding and deleting appointments";
    }
    step.what = std::move(what);
    Push(std::move(step));
}

// Row is an index into the table before compaction and is translated through Compact's map. A
// deleted, lineless or out-of-range row gives an empty change; only refused text or a date that
// cannot be written gives nullopt with a reason.
std::optional<TableChange> ChangeJournal::Change(
    JournalState& state, int row, SeriesScope scope, const AppointmentEdit& edit, Date now, std::string& refusal)
{
    Sync(state);
    const std::vector<int> moved = Compact(state);
    if (row < 0 || static_cast<std::size_t>(row) >= moved.size() || moved[static_cast<std::size_t>(row)] < 0)
        return TableChange {};
    row = moved[static_cast<std::size_t>(row)];
    if (rows_[static_cast<std::size_t>(row)].hash == 0)
        return TableChange {};
    // Fields not being edited are checked as empty text.
    if (std::optional<std::string> why = TextRefusal(edit.Description.value_or(""), edit.Place.value_or(""))) {
        refusal = std::move(*why);
        return std::nullopt;
    }
    const std::vector<int> chosen = RowsInScope(state, row, scope);
    // All move by the same amount, so the first and the last bound the rest.
    for (const int slot : { chosen.front(), chosen.back() }) {
        const Date start = state.AppointmentTable[static_cast<std::size_t>(slot)].StartDateAndTime.AddSeconds(edit.MoveSeconds);
        // A start is accepted only if its long date text reads back as a date.
        if (!TryReadDate(LongDateText(start))) {
            refusal = "The appointment cannot move to " + LongDateText(start)
                + ": Appointments.txt holds only years of four digits.";
            return std::nullopt;
        }
    }

    JournalStep step;
    step.at = now;
    step.what = Named("changing", chosen.size(), state.AppointmentTable[static_cast<std::size_t>(row)]);
    TableChange change;
    for (const int slot : chosen) {
        const auto index = static_cast<std::size_t>(slot);
        Appointment& record = state.AppointmentTable[index];
        const std::optional<std::string> before = LineOf(record);
        const Appointment edited = Edited(record, edit);
        const std::optional<std::string> after = LineOf(edited);
        // Records whose line would not change are left out of both the step and the returned
        // change.
        if (!before || !after || *before == *after)
            continue;
        step.out.push_back({ index, *before, rows_[index].id });
        step.in.push_back({ index, *after, rows_[index].id });
        change.deleted.push_back(record);
        change.appended.push_back(edited);
        // The identity is kept, so the record stays in its series, and rowOf_ needs no reset.
        record = edited;
        rows_[index].hash = LineHash(*after);
    }
    // An edit that changes no line pushes no step, so it never appears in the undo history.
    if (step.in.empty())
        return change;
    // chosen is in start-time order; Rearrange needs ascending positions.
    std::sort(step.out.begin(), step.out.end(), ByPosition);
    std::sort(step.in.begin(), step.in.end(), ByPosition);

    if (const auto found = seriesOf_.find(rows_[static_cast<std::size_t>(row)].id); found != seriesOf_.end()) {
        SeriesRecord& series = series_.at(found->second);
        step.seriesBefore.push_back(series);
        const std::string& id = rows_[static_cast<std::size_t>(row)].id;
        const auto member = std::find_if(
            series.members.begin(), series.members.end(), [&id](const SeriesMember& m) { return m.id == id; });
        // The member exists because the row's identity was found in this series. Changed alone, it
        // keeps its occurrence.
        if (scope == SeriesScope::OnlyThis) {
            member->changedAlone = true;
            step.seriesAfter.push_back(series);
        } else {
            SeriesRecord* target = &series;
            const Date cut = member->occurrence;
            // Members on the 1st, 8th and 15th with the 8th chosen: the series keeps the 1st, with
            // until at midnight on the 1st, and a new series takes the 8th and 15th and moves
            // them. Choosing the first occurrence moves the whole series with no split.
            if (scope == SeriesScope::ThisAndFollowing && series.members.front().occurrence < cut) {
                // The earlier occurrences stay one series; this one and those after it become their own.
                SeriesRecord following { newIdentity_(), series.frequency, {}, {}, {} };
                std::erase_if(series.members, [&following, cut](const SeriesMember& m) {
                    if (m.occurrence < cut)
                        return false;
                    following.members.push_back(m);
                    return true;
                });
                std::erase_if(series.deletedOccurrences, [&following, cut](Date d) {
                    if (d < cut)
                        return false;
                    following.deletedOccurrences.push_back(d);
                    return true;
                });
                Tighten(series);
                step.seriesAfter.push_back(series);
                target = &series_.emplace(following.id, std::move(following)).first->second;
            }
            // Deleted occurrences move too, so gaps stay aligned with the moved members.
            for (SeriesMember& m : target->members)
                m.occurrence = m.occurrence.AddSeconds(edit.MoveSeconds);
            for (Date& d : target->deletedOccurrences)
                d = d.AddSeconds(edit.MoveSeconds);
            Tighten(*target);
            step.seriesAfter.push_back(*target);
            // Only a split moves members from one series to another.
            if (target != &series)
                IndexSeries();
        }
    }
    Push(std::move(step));
    return change;
}

// Rows are indices before compaction, each widened by scope. The std::set drops duplicates and
// keeps slots ascending, so step.out is already in position order.
TableChange ChangeJournal::Delete(JournalState& state, const std::vector<int>& rows, SeriesScope scope, Date now)
{
    Sync(state);
    const std::vector<int> moved = Compact(state);
    std::set<int> chosen;
    for (const int row : rows) {
        if (row < 0 || static_cast<std::size_t>(row) >= moved.size() || moved[static_cast<std::size_t>(row)] < 0)
            continue;
        for (const int slot : RowsInScope(state, moved[static_cast<std::size_t>(row)], scope)) {
            if (rows_[static_cast<std::size_t>(slot)].hash != 0)
                chosen.insert(slot);
        }
    }
    TableChange change;
    if (chosen.empty())
        return change;
    JournalStep step;
    step.at = now;
    step.what = Named("deleting", chosen.size(), state.AppointmentTable[static_cast<std::size_t>(*chosen.begin())]);
    std::map<std::string, Date> firstCut; // per series, the earliest occurrence deleted
    for (const int slot : chosen) {
        const auto index = static_cast<std::size_t>(slot);
        const std::string line = *LineOf(state.AppointmentTable[index]);
        const std::string& id = rows_[index].id;
        step.out.push_back({ index, line, id });
        step.trashed.push_back({ line, id, now });
        change.deleted.push_back(state.AppointmentTable[index]);
        if (const auto found = seriesOf_.find(id); found != seriesOf_.end()) {
            const SeriesRecord& series = series_.at(found->second);
            if (!firstCut.contains(series.id))
                step.seriesBefore.push_back(series);
            const auto member = std::find_if(
                series.members.begin(), series.members.end(), [&id](const SeriesMember& m) { return m.id == id; });
            // Keeps, per series, the earliest occurrence this deletion reaches.
            auto [cut, fresh] = firstCut.emplace(series.id, member->occurrence);
            if (!fresh)
                cut->second = std::min(cut->second, member->occurrence);
        }
    }
    // Only a lone deletion leaves its occurrence recorded as deleted; a deletion across the series
    // just drops the members.
    for (const StepLine& out : step.out)
        DropMember(out.id, scope == SeriesScope::OnlyThis);
    for (const auto& [id, cut] : firstCut) {
        const auto found = series_.find(id);
        if (found == series_.end())
            continue;
        // Deleted occurrences at or after the cut go with the deleted members, and Tighten then
        // pulls until back to the last occurrence left; a series left with no members was erased
        // and is skipped.
        if (scope == SeriesScope::ThisAndFollowing)
            std::erase_if(found->second.deletedOccurrences, [cut](Date d) { return d >= cut; });
        if (scope != SeriesScope::OnlyThis)
            Tighten(found->second);
        step.seriesAfter.push_back(found->second);
    }
    // Positions in step.out are table slots, which line up with rows_ after Compact.
    Rearrange(&state, step.out, {});
    MoveTrash({}, step.trashed);
    IndexSeries();
    Push(std::move(step));
    return change;
}

std::optional<TableChange> ChangeJournal::Undo(JournalState& state, std::string& said)
{
    // Compacting first keeps rows_ parallel to the live records that the step's lines are looked
    // up in.
    Sync(state);
    Compact(state);
    return TakeStep(&state, true, said);
}

std::optional<TableChange> ChangeJournal::Redo(JournalState& state, std::string& said)
{
    Sync(state);
    Compact(state);
    return TakeStep(&state, false, said);
}

// The step is popped before any check, so a step that cannot be loaded or replayed is dropped
// rather than put back.
std::optional<TableChange> ChangeJournal::TakeStep(JournalState* state, bool undo, std::string& said)
{
    std::deque<KeptStep>& from = undo ? undo_ : redo_;
    std::deque<KeptStep>& to = undo ? redo_ : undo_;
    if (from.empty()) {
        said = undo ? "Nothing to undo." : "Nothing to redo.";
        return std::nullopt;
    }
    KeptStep kept = std::move(from.back());
    from.pop_back();
    // A step moved out by Shelve is reloaded by its name.
    if (!kept.step && shelf_ != nullptr)
        kept.step = shelf_->Get(kept.name);
    const std::string cannot = undo ? "That change cannot be undone: its appointments are no longer in the file."
                                    : "That change cannot be done again: its appointments are no longer in the file.";
    if (!kept.step) {
        said = cannot;
        return std::nullopt;
    }
    const JournalStep& step = *kept.step;
    const std::vector<StepLine>& there = undo ? step.in : step.out;
    const std::vector<StepLine>& back = undo ? step.out : step.in;
    const std::unordered_map<std::string_view, int>& rowOf = RowOfIdentity();
    // Every line the step would take out must still be held by the same identity with the same
    // hash.
    for (const StepLine& line : there) {
        const auto found = rowOf.find(line.id);
        if (found == rowOf.end() || rows_[static_cast<std::size_t>(found->second)].hash != LineHash(line.line)) {
            said = cannot;
            return std::nullopt;
        }
    }
    TableChange change;
    // With no state, only the journal side is replayed, as SettleAfterKill needs.
    if (state != nullptr) {
        for (const StepLine& line : there)
            change.deleted.push_back(state->AppointmentTable[static_cast<std::size_t>(rowOf.at(line.id))]);
        for (const StepLine& line : back)
            change.appended.push_back(RecordOfLine(line.line));
    }
    Rearrange(state, there, back);
    // Series and trash swap direction with the step: undoing takes away what the step left and
    // puts back what it found.
    PutSeries(undo ? step.seriesAfter : step.seriesBefore, undo ? step.seriesBefore : step.seriesAfter);
    MoveTrash(undo ? step.trashed : step.restored, undo ? step.restored : step.trashed);
    said = (undo ? "Undid " : "Redid ") + step.what + ".";
    to.push_back(std::move(kept));
    // Records what was done last, for SettleAfterKill.
    pending_ = undo ? Pending::Undone : Pending::Redone;
    return change;
}

// Indices count in Trash() order, not trash_ order; out-of-range ones are ignored and duplicates
// collapse.
TableChange ChangeJournal::Restore(JournalState& state, const std::vector<std::size_t>& indices, Date now)
{
    Sync(state);
    Compact(state);
    std::set<std::size_t> chosen;
    for (const std::size_t index : indices) {
        if (index < trash_.size())
            chosen.insert(index);
    }
    TableChange change;
    if (chosen.empty())
        return change;
    JournalStep step;
    step.at = now;
    std::size_t position = 0;
    // Restored lines go after every line in the file, in the order chosen.
    for (const Row& row : rows_)
        position += row.hash != 0 ? 1 : 0;
    const std::vector<std::size_t> order = TrashOrder();
    for (const std::size_t index : chosen) {
        const TrashEntry& entry = trash_[order[index]];
        step.restored.push_back(entry);
        // Each restored line gets a fresh identity and joins no series.
        step.in.push_back({ position++, entry.line, newIdentity_() });
        change.appended.push_back(RecordOfLine(entry.line));
    }
    step.what = Named("restoring", change.appended.size(), change.appended.front());
    Rearrange(&state, {}, step.in);
    MoveTrash(step.restored, {});
    Push(std::move(step));
    return change;
}

std::vector<TrashedAppointment> ChangeJournal::Trash() const
{
    std::vector<TrashedAppointment> trash;
    for (const std::size_t index : TrashOrder())
        trash.push_back({ RecordOfLine(trash_[index].line), trash_[index].deletedAt });
    return trash;
}

std::vector<std::size_t> ChangeJournal::TrashOrder() const
{
    // The latest deletion first; what one deletion took, in the order it stood in the file.
    std::vector<std::size_t> order;
    // trash_ is kept sorted by deletedAt, so one deletion's entries are contiguous; times [t1, t1,
    // t2] give the order [2, 0, 1].
    for (std::size_t end = trash_.size(); end > 0;) {
        std::size_t start = end - 1;
        while (start > 0 && trash_[start - 1].deletedAt == trash_[end - 1].deletedAt)
            --start;
        for (std::size_t index = start; index < end; ++index)
            order.push_back(index);
        end = start;
    }
    return order;
}

// Drops trash entries and steps at least KeptSeconds old and returns true if anything went.
bool ChangeJournal::Purge(Date now)
{
    const auto old = [now](Date at) { return SecondDifference(at, now) >= KeptSeconds; };
    return std::erase_if(trash_, [&old](const TrashEntry& entry) { return old(entry.deletedAt); })
        + std::erase_if(undo_, [&old](const KeptStep& step) { return old(step.at); })
        + std::erase_if(redo_, [&old](const KeptStep& step) { return old(step.at); })
        > 0;
}

// Checks whether the file still holds what the journal expected before the last recorded step; if
// so, that step is taken back on the journal alone.
bool ChangeJournal::SettleAfterKill(const JournalState& state)
{
    // pending_ is cleared first, so every early return leaves it None.
    const Pending pending = std::exchange(pending_, Pending::None);
    std::deque<KeptStep>& steps = pending == Pending::Undone ? redo_ : undo_;
    if (pending == Pending::None || steps.empty())
        return false;
    KeptStep& kept = steps.back();
    if (!kept.step && shelf_ != nullptr)
        kept.step = shelf_->Get(kept.name);
    if (!kept.step)
        return false;
    // The file and the journal are compared as multisets of line hashes, so order and duplicates
    // are both respected.
    std::multiset<std::uint64_t> file;
    for (int slot = 0; slot < state.AppointmentCount; ++slot) {
        if (const std::optional<std::string> line = LineOf(state.AppointmentTable[static_cast<std::size_t>(slot)]))
            file.insert(LineHash(*line));
    }
    std::multiset<std::uint64_t> known;
    for (const Row& row : rows_) {
        if (row.hash != 0)
            known.insert(row.hash);
    }
    if (known == file)
        return false;
    // What the file held before the change: what the journal knows, with the
    // lines the change put in taken out and those it took out put back.
    std::multiset<std::uint64_t> before = std::move(known);
    // For an undone step the roles of in and out swap.
    const std::vector<StepLine>& putIn = pending == Pending::Undone ? kept.step->out : kept.step->in;
    const std::vector<StepLine>& tookOut = pending == Pending::Undone ? kept.step->in : kept.step->out;
    for (const StepLine& line : putIn) {
        if (const auto found = before.find(LineHash(line.line)); found != before.end())
            before.erase(found);
    }
    for (const StepLine& line : tookOut)
        before.insert(LineHash(line.line));
    // Anything else is an edit from outside after the save, which the next match takes in.
    if (before != file)
        return false;
    // The save never landed: the change is taken back on what the journal knows.
    std::string said;
    // A pending undo is redone and a done or redone step is undone.
    TakeStep(nullptr, pending != Pending::Undone, said);
    // A new change taken back must not be offered for redo; a redone step taken back returns to
    // the redo list, where it was before.
    if (pending == Pending::Done && !redo_.empty())
        redo_.pop_back();
    pending_ = Pending::None;
    return true;
}

// Writes each loaded step to the shelf once, using shelved to skip rewriting, then frees it;
// without a shelf nothing changes.
void ChangeJournal::Shelve()
{
    for (auto* steps : { &undo_, &redo_ }) {
        for (KeptStep& kept : *steps) {
            if (shelf_ == nullptr || !kept.step)
                continue;
            if (!kept.shelved)
                shelf_->Put(kept.name, *kept.step);
            kept.shelved = true;
            kept.step.reset();
        }
    }
}

// Names of all kept steps, undo steps before redo steps.
std::vector<std::string> ChangeJournal::StepNames() const
{
    std::vector<std::string> names;
    for (const auto* steps : { &undo_, &redo_ }) {
        for (const KeptStep& kept : *steps)
            names.push_back(kept.name);
    }
    return names;
}

// Only a change in the record count triggers rematching.
void ChangeJournal::Sync(const JournalState& state)
{
    if (rows_.size() != static_cast<std::size_t>(state.AppointmentCount))
        Match(state);
}

// Removes records flagged deleted, shifting later records and their rows down. Returns each old
// slot's new slot, or -1 for removed ones: count 4 with slot 1 deleted gives [0, -1, 1, 2] and a
// count of 3. Expects rows_ to match the table size, which Sync ensures.
std::vector<int> ChangeJournal::Compact(JournalState& state)
{
    const auto count = static_cast<std::size_t>(state.AppointmentCount);
    std::vector<int> moved(count, -1);
    std::size_t kept = 0;
    for (std::size_t slot = 0; slot < count; ++slot) {
        if (state.AppointmentTable[slot].Deleted != False)
            continue;
        if (kept != slot) {
            state.AppointmentTable[kept] = std::move(state.AppointmentTable[slot]);
            rows_[kept] = std::move(rows_[slot]);
        }
        moved[slot] = static_cast<int>(kept++);
    }
    state.AppointmentCount = static_cast<std::int16_t>(kept);
    if (kept != count)
        rowOf_.reset();
    rows_.resize(kept);
    return moved;
}

// Rebuilds the map from member identity to series identity; needed whenever series_ changes
// membership.
void ChangeJournal::IndexSeries()
{
    seriesOf_.clear();
    for (const auto& [id, series] : series_) {
        for (const SeriesMember& member : series.members)
            seriesOf_[member.id] = id;
    }
}

// Built lazily; its string_view keys point into the ids held by rows_, so every change that moves
// or replaces rows_ must reset rowOf_.
const std::unordered_map<std::string_view, int>& ChangeJournal::RowOfIdentity() const
{
    if (!rowOf_) {
        rowOf_.emplace();
        rowOf_->reserve(rows_.size());
        for (std::size_t slot = 0; slot < rows_.size(); ++slot) {
            if (rows_[slot].hash != 0)
                rowOf_->emplace(rows_[slot].id, static_cast<int>(slot));
        }
    }
    return *rowOf_;
}

// A new step gets a random name, clears the redo list and sets pending_ to Done.
void ChangeJournal::Push(JournalStep step)
{
    const std::size_t stepLines = step.out.size() + step.in.size();
    undo_.push_back({ RandomIdentity(), step.at, stepLines, std::move(step), false });
    redo_.clear();
    std::size_t lines = 0;
    for (const KeptStep& kept : undo_)
        lines += kept.lines;
    // Oldest steps go first: above MostKeptSteps always, and above KeptSteps while the total line
    // count exceeds KeptStepLines.
    while (undo_.size() > MostKeptSteps || (undo_.size() > KeptSteps && lines > KeptStepLines)) {
        lines -= undo_.front().lines;
        undo_.pop_front();
    }
    pending_ = Pending::Done;
}

// Builds new rows (and records, when state is given) without the taken identities, inserting each
// put line once the rows built so far reach its position. Rows A, B, C with B taken and X put at 1
// give A, X, C. With a null state only rows_ changes.
void ChangeJournal::Rearrange(JournalState* state, const std::vector<StepLine>& taken, const std::vector<StepLine>& put)
{
    std::unordered_set<std::string_view> gone;
    for (const StepLine& line : taken)
        gone.insert(line.id);
    std::vector<Row> rows;
    std::vector<Appointment> records;
    rows.reserve(rows_.size() + put.size());
    if (state != nullptr)
        records.reserve(rows_.size() + put.size());
    // The lines put in take their places in the file after the step, in
    // ascending order, so the rest keep their order around them.
    auto next = put.begin();
    const auto putDue = [&] {
        while (next != put.end() && next->position <= rows.size()) {
            rows.push_back({ LineHash(next->line), next->id });
            if (state != nullptr)
                records.push_back(RecordOfLine(next->line));
            ++next;
        }
    };
    for (std::size_t slot = 0; slot < rows_.size(); ++slot) {
        if (rows_[slot].hash != 0 && gone.contains(rows_[slot].id))
            continue;
        putDue();
        rows.push_back(std::move(rows_[slot]));
        if (state != nullptr)
            records.push_back(std::move(state->AppointmentTable[slot]));
    }
    putDue();
    // Put lines whose position lies beyond the end are appended in order.
    for (; next != put.end(); ++next) {
        rows.push_back({ LineHash(next->line), next->id });
        if (state != nullptr)
            records.push_back(RecordOfLine(next->line));
    }
    if (state != nullptr) {
        // What a full table cannot take is kept with the unread lines, which every save writes.
        std::vector<Appointment> beyond;
        // Rows are cut to the same length, so the records kept past the limit are no longer
        // tracked by the journal.
        if (records.size() > static_cast<std::size_t>(MaxAppointmentCount)) {
            beyond.assign(std::make_move_iterator(records.begin() + MaxAppointmentCount), std::make_move_iterator(records.end()));
            records.resize(static_cast<std::size_t>(MaxAppointmentCount));
            rows.resize(records.size());
        }
        state->AppointmentTable = std::move(records);
        state->AppointmentCount = static_cast<std::int16_t>(state->AppointmentTable.size());
        for (const Appointment& record : beyond)
            AppendOrKeepAsLine(*state, record);
    }
    rows_ = std::move(rows);
    rowOf_.reset();
}

// Removes the gone series by identity, then puts back the given ones and reindexes.
void ChangeJournal::PutSeries(const std::vector<SeriesRecord>& gone, const std::vector<SeriesRecord>& back)
{
    for (const SeriesRecord& series : gone)
        series_.erase(series.id);
    std::unordered_set<std::string_view> present;
    for (const Row& row : rows_) {
        if (row.hash != 0)
            present.insert(row.id);
    }
    for (SeriesRecord series : back) {
        // A member whose line went meanwhile stays out.
        std::erase_if(series.members, [&present](const SeriesMember& m) { return !present.contains(m.id); });
        // A series with no members left is not put back.
        if (!series.members.empty())
            series_[series.id] = std::move(series);
    }
    IndexSeries();
}

// Removes the first equal entry for each gone one.
void ChangeJournal::MoveTrash(const std::vector<TrashEntry>& gone, const std::vector<TrashEntry>& back)
{
    for (const TrashEntry& entry : gone) {
        if (const auto found = std::find(trash_.begin(), trash_.end(), entry); found != trash_.end())
            trash_.erase(found);
    }
    for (const TrashEntry& entry : back) {
        // Inserting after every entry with an equal or earlier deletedAt keeps trash_ sorted,
        // which TrashOrder and upper_bound rely on, and keeps entries from the same deletion in
        // insertion order.
        const auto later = std::upper_bound(trash_.begin(), trash_.end(), entry,
            [](const TrashEntry& a, const TrashEntry& b) { return a.deletedAt < b.deletedAt; });
        trash_.insert(later, entry);
    }
}

// Takes an identity out of its series, optionally recording its occurrence as deleted; the index
// entry goes even when the series itself no longer exists.
void ChangeJournal::DropMember(const std::string& id, bool keepAsDeleted)
{
    const auto found = seriesOf_.find(id);
    if (found == seriesOf_.end())
        return;
    const auto series = series_.find(found->second);
    seriesOf_.erase(found);
    if (series == series_.end())
        return;
    auto& members = series->second.members;
    const auto member = std::find_if(members.begin(), members.end(), [&id](const SeriesMember& m) { return m.id == id; });
    if (member == members.end())
        return;
    if (keepAsDeleted)
        series->second.deletedOccurrences.push_back(member->occurrence);
    members.erase(member);
    std::sort(series->second.deletedOccurrences.begin(), series->second.deletedOccurrences.end());
    // A series is erased once it has no members, even if it still has deleted occurrences.
    if (members.empty())
        series_.erase(series);
}

} // namespace pebble

// Random scripts of additions, series, changes, deletions, outside edits of
// the file, undos, redos and restarts, each step compared with a simple model.
// The model keeps the file as items (line, identity, series, occurrence) and
// takes a step back by putting the whole state from before it back; after an
// outside edit it only checks what an undo may still do, and then takes over
// what the journal holds.

#include <cstdlib>
#include <map>
#include <random>
#include <set>

#include <gtest/gtest.h>

#include "JournalFixture.h"
#include "core/common/DateText.h"
#include "core/editing/Recurrence.h"

namespace pebble {
namespace {

using testing::At;
using testing::LinesOf;
using testing::TableOf;

// One line of the modelled file with what the journal should know of it; occurrence matters only
// when series is not 0.
struct Item {
    std::string line;
    int id = 0;     // the model's identity
    int series = 0; // 0: no record
    Date occurrence;
    friend bool operator==(const Item&, const Item&) = default;
};

using Items = std::vector<Item>;

// A step as two whole-file snapshots: undoing puts before back, redoing puts after back.
struct Step {
    Items before;
    Items after;
    int outsideEdits = 0; // as counted when the step was last done or undone; -1 when that no longer says anything
};

std::string LineOfRecord(const Appointment& record)
{
    return *LineOf(record);
}

// Runs one random script against a real ChangeJournal and the model side by side, checking them
// after every step; a failure found inside a step is kept in failure_ and reported by the next
// Compare.
class Script {
public:
    explicit Script(std::uint64_t seed)
        : random_(seed)
        , journal_(Identities())
    {
        // Zero to six starting lines; each gets a fresh model identity, and Compare then ties it
        // to the identity the first Match gave.
        const int lines = Pick(0, 6);
        std::vector<std::string> start;
        for (int i = 0; i < lines; ++i)
            start.push_back(LineOfRecord(RandomRecord()));
        state_ = TableOf(start);
        journal_.UseShelf(&shelf_);
        journal_.Match(state_);
        for (const std::string& line : start)
            model_.push_back({ line, NewId(), 0, {} });
        // failure_ is still empty here, so this is the full comparison of the starting table.
        failure_ = Compare();
    }

    // One random step and the comparison after it; what went wrong, if anything.
    std::string Run(int steps)
    {
        for (int step = 0; step < steps; ++step) {
            // Out of 100: 12 single additions, 10 series, 20 changes, 10 deletions, 12 outside
            // edits, 16 undos, 10 redos and 10 restarts.
            const int kind = Pick(0, 99);
            std::string did;
            if (kind < 12)
                did = AddOne();
            else if (kind < 22)
                did = AddSeries();
            else if (kind < 42)
                did = Change();
            else if (kind < 52)
                did = Delete();
            else if (kind < 64)
                did = OutsideEdit();
            else if (kind < 80)
                did = TakeBack(true);
            else if (kind < 90)
                did = TakeBack(false);
            else
                did = Restart();
            // Setting PEBBLE_MODEL_TRACE prints each step with every model row's identity, line
            // and series beside the journal's identity for that row.
            if (std::getenv("PEBBLE_MODEL_TRACE") != nullptr) {
                std::fprintf(stderr, "%s\n", did.c_str());
                for (int r = 0; r < RowCount(); ++r)
                    std::fprintf(stderr, "  %d %s s%d / %s\n", model_[r].id, model_[r].line.c_str(), model_[r].series, journal_.IdentityOf(r).c_str());
            }
            // The script stops at the first disagreement, naming the step and what it did.
            if (const std::string wrong = Compare(); !wrong.empty())
                return "step " + std::to_string(step) + " (" + did + "): " + wrong;
        }
        return {};
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    IdentitySource Identities()
    {
        // The counter belongs to the script, not the journal, so the journal built anew in Restart
        // goes on with unused identities; the lambda holds this, so the Script must not move while
        // a journal holding it lives.
        return [this] { return "j" + std::to_string(++journalIds_); };
    }

    int NewId() { return ++modelIds_; }

    Appointment RandomRecord()
    {
        // Three descriptions, two places, twenty days and two times make equal lines and
        // look-alike rows frequent.
        static const char* descriptions[] = { "Dentist", "Tea", "Gym" };
        Appointment record;
        record.Description = descriptions[Pick(0, 2)];
        record.Place = Pick(0, 1) == 0 ? "" : "Home";
        record.StartDateAndTime = At(2004, 3, Pick(1, 20), Pick(0, 1) == 0 ? 9 : 16, 30);
        record.Remind0 = Pick(0, 2) == 0 ? True : False;
        record.Remind4 = True;
        return record;
    }

    int RowCount() const { return static_cast<int>(model_.size()); }

    // The records of the model's lines, read once for all the scopes asked of them.
    std::vector<Appointment> Records() const
    {
        // Each line is parsed once here, and the result is shared by every ModelScope call of one
        // comparison.
        std::vector<Appointment> records;
        for (const Item& item : model_)
            records.push_back(RecordOfLine(item.line));
        return records;
    }

    // The rows of the model a scope takes from `row`.
    std::vector<int> ModelScope(int row, SeriesScope scope, const std::vector<Appointment>& records) const
    {
        if (scope == SeriesScope::OnlyThis)
            return { row };
        const Item& chosen = model_[static_cast<std::size_t>(row)];
        const Appointment& chosenRecord = records[static_cast<std::size_t>(row)];
        std::vector<int> rows;
        for (int other = 0; other < RowCount(); ++other) {
            const Item& item = model_[static_cast<std::size_t>(other)];
            const Appointment& record = records[static_cast<std::size_t>(other)];
            bool taken;
            // With a series record only members of that record count; without one, rows count when
            // they have no record either and share description, place, time of day and the two
            // reminder flags the model varies. ThisAndFollowing then keeps rows from the chosen
            // occurrence or start on.
            if (chosen.series != 0) {
                taken = item.series == chosen.series
                    && (scope == SeriesScope::WholeSeries || item.occurrence >= chosen.occurrence);
            } else {
                taken = item.series == 0 && record.Description == chosenRecord.Description
                    && record.Place == chosenRecord.Place
                    && record.StartDateAndTime.SecondOfDay() == chosenRecord.StartDateAndTime.SecondOfDay()
                    && record.Remind0 == chosenRecord.Remind0 && record.Remind4 == chosenRecord.Remind4
                    && (scope == SeriesScope::WholeSeries || record.StartDateAndTime >= chosenRecord.StartDateAndTime);
            }
            if (taken)
                rows.push_back(other);
        }
        return rows;
    }

    // The step keeps the model from before and after it, and the outside-edit count at which those
    // snapshots describe the file; a new step empties redo, and Committed is called on the journal
    // here as after each undo or redo.
    void Pushed(Items before)
    {
        undo_.push_back({ std::move(before), model_, outsideEdits_ });
        redo_.clear();
        journal_.Committed();
    }

    std::string AddOne()
    {
        const Items before = model_;
        const Appointment record = RandomRecord();
        const int count = state_.AppointmentCount;
        AppendAppointmentFromFileLine(state_, LineOfRecord(record));
        // The journal is told of the addition only once the line is in the table, as the rows
        // appended since count.
        journal_.Record(state_, AppendedSince(state_, count), now_);
        model_.push_back({ LineOfRecord(record), NewId(), 0, {} });
        Pushed(before);
        return "add " + LineOfRecord(record);
    }

    std::string AddSeries()
    {
        const Items before = model_;
        Appointment record = RandomRecord();
        const Frequency frequency = static_cast<Frequency>(Pick(0, 4));
        const int members = Pick(2, 5);
        const int count = state_.AppointmentCount;
        const int series = ++modelSeries_;
        // Every member copies the record, its start advanced by NextMemberDate for one of five
        // frequencies; recorded as one addition, they must become one series in the journal, each
        // with its start as occurrence.
        for (int i = 0; i < members; ++i) {
            AppendAppointmentFromFileLine(state_, LineOfRecord(record));
            model_.push_back({ LineOfRecord(record), NewId(), series, record.StartDateAndTime });
            record.StartDateAndTime = NextMemberDate(record.StartDateAndTime, frequency);
        }
        journal_.Record(state_, AppendedSince(state_, count), now_);
        Pushed(before);
        return "series of " + std::to_string(members);
    }

    std::string Change()
    {
        if (model_.empty())
            return "no change";
        const int row = Pick(0, RowCount() - 1);
        const auto scope = static_cast<SeriesScope>(Pick(0, 2));
        AppointmentEdit edit;
        // Each part of the edit is left out at random; two of the six moves are zero, so some
        // edits leave the start alone and some change nothing at all.
        if (Pick(0, 2) == 0)
            edit.Description = Pick(0, 1) == 0 ? "Lunch" : "Tea";
        if (Pick(0, 2) == 0)
            edit.Place = Pick(0, 1) == 0 ? "" : "Office";
        if (Pick(0, 3) == 0)
            edit.Reminders = ReminderFlags { True, False, False, False, False };
        static const std::int64_t moves[] = { 0, 0, 3600, -86400, 2 * 86400, 1800 };
        edit.MoveSeconds = moves[Pick(0, 5)];

        const Items before = model_;
        const std::vector<int> rows = ModelScope(row, scope, Records());
        bool changed = false;
        // The model applies the edit itself to each row in scope; changed records whether any line
        // came out different.
        for (const int r : rows) {
            Item& item = model_[static_cast<std::size_t>(r)];
            Appointment record = RecordOfLine(item.line);
            if (edit.Description)
                record.Description = *edit.Description;
            if (edit.Place)
                record.Place = *edit.Place;
            if (edit.Reminders) {
                record.Remind0 = (*edit.Reminders)[0];
                record.Remind4 = (*edit.Reminders)[4];
            }
            record.StartDateAndTime = record.StartDateAndTime.AddSeconds(edit.MoveSeconds);
            changed = changed || LineOfRecord(record) != item.line;
            item.line = LineOfRecord(record);
        }
        const Item chosen = before[static_cast<std::size_t>(row)];
        // Under ThisAndFollowing, a change to series members that have earlier members splits them
        // into a new series; otherwise they stay in theirs. Their occurrences move with the start,
        // while OnlyThis leaves series and occurrence alone.
        if (changed && chosen.series != 0 && scope != SeriesScope::OnlyThis) {
            bool earlier = false;
            for (const Item& item : before)
                earlier = earlier || (item.series == chosen.series && item.occurrence < chosen.occurrence);
            const int target = scope == SeriesScope::ThisAndFollowing && earlier ? ++modelSeries_ : chosen.series;
            for (const int r : rows) {
                Item& item = model_[static_cast<std::size_t>(r)];
                item.series = target;
                item.occurrence = item.occurrence.AddSeconds(edit.MoveSeconds);
            }
        }
        std::string refusal;
        const std::optional<TableChange> change = journal_.Change(state_, row, scope, edit, now_, refusal);
        if (!change)
            return "change refused: " + refusal;
        // An edit that alters no line makes no step.
        if (changed)
            Pushed(before);
        return "change row " + std::to_string(row) + " scope " + std::to_string(static_cast<int>(scope));
    }

    std::string Delete()
    {
        if (model_.empty())
            return "no delete";
        const int row = Pick(0, RowCount() - 1);
        const auto scope = static_cast<SeriesScope>(Pick(0, 2));
        const Items before = model_;
        const std::vector<int> rows = ModelScope(row, scope, Records());
        const std::set<int> gone(rows.begin(), rows.end());
        Items after;
        for (int r = 0; r < RowCount(); ++r) {
            if (!gone.contains(r))
                after.push_back(model_[static_cast<std::size_t>(r)]);
        }
        // The model drops every row the scope takes; the journal is given only the chosen row and
        // the scope, and must find the same rows.
        model_ = after;
        journal_.Delete(state_, { row }, scope, now_);
        Pushed(before);
        return "delete row " + std::to_string(row) + " scope " + std::to_string(static_cast<int>(scope));
    }

    // Someone else writes the file; the program loads it.
    std::string OutsideEdit()
    {
        std::vector<std::string> lines = LinesOf(state_);
        // An empty model can only take an addition; otherwise a line is added anywhere including
        // the end, removed, changed by a letter added to its description, or copied to the end.
        const int kind = model_.empty() ? 0 : Pick(0, 3);
        std::string did;
        if (kind == 0) {
            Appointment record = RandomRecord();
            record.Description = "Outside " + std::to_string(++outsideLines_);
            const auto at = static_cast<std::size_t>(Pick(0, static_cast<int>(lines.size())));
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), LineOfRecord(record));
            did = "outside add";
        } else {
            const auto at = static_cast<std::size_t>(Pick(0, static_cast<int>(lines.size()) - 1));
            if (kind == 1) {
                lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
                did = "outside remove";
            } else if (kind == 2) {
                Appointment record = RecordOfLine(lines[at]);
                record.Description += "!";
                lines[at] = LineOfRecord(record);
                did = "outside change";
            } else {
                lines.push_back(lines[at]);
                did = "outside duplicate";
            }
        }
        // What the journal must make of it: the lines of each content take
        // that content's identities in file order; the rest are new and in no series.
        std::map<std::string, std::vector<Item>> known;
        // For example, with Tea lines of identities 4 and 7 and a copy of the first appended, the
        // two earlier Tea lines keep 4 and 7 and the copy gets a new identity in no series; a line
        // altered outside is new in the same way.
        for (const Item& item : model_)
            known[item.line].push_back(item);
        std::map<std::string, std::size_t> taken;
        Items after;
        for (const std::string& line : lines) {
            std::vector<Item>& same = known[line];
            std::size_t& next = taken[line];
            if (next < same.size())
                after.push_back(same[next++]);
            else
                after.push_back({ line, NewId(), 0, {} });
        }
        model_ = after;
        // The table is rebuilt from the new lines, as a fresh load would give it, before Match.
        state_ = TableOf(lines);
        journal_.Match(state_);
        ++outsideEdits_;
        return did;
    }

    std::string TakeBack(bool undo)
    {
        std::vector<Step>& from = undo ? undo_ : redo_;
        std::vector<Step>& to = undo ? redo_ : undo_;
        std::string said;
        // The journal is asked first in every case, so its refusal or acceptance can be checked
        // against the model's own stacks.
        const std::optional<TableChange> change
            = undo ? journal_.Undo(state_, said) : journal_.Redo(state_, said);
        journal_.Committed();
        // With no model step to take, the journal must refuse as well.
        if (from.empty()) {
            if (change)
                failure_ = "took a step back with none to take: " + said;
            return said;
        }
        Step step = from.back();
        from.pop_back();
        const Items& there = undo ? step.after : step.before;
        const Items& back = undo ? step.before : step.after;
        // No outside edit since the step was last done or undone: the journal must take it, and
        // the model returns to the snapshot whole.
        if (step.outsideEdits == outsideEdits_) {
            if (!change) {
                failure_ = "a clean step was refused: " + said;
                return said;
            }
            model_ = back;
        } else {
            // The step's own lines: those it put in must all still be there.
            const std::set<std::pair<int, std::string>> thereSet = Keys(there), backSet = Keys(back),
                                                         nowSet = Keys(model_);
            bool applies = true;
            std::multiset<std::string> expected;
            for (const Item& item : model_)
                expected.insert(item.line);
            // A key in there but not in back is one the step put in: it must still be present with
            // the same identity and line for the step to apply, and its line leaves the expected
            // lines, while lines that back holds and there lacks are added. For example, undoing
            // an addition of Tea after an outside copy of Gym expects the file without Tea, both
            // Gym lines kept.
            for (const auto& key : thereSet) {
                if (backSet.contains(key))
                    continue;
                applies = applies && nowSet.contains(key);
                if (const auto found = expected.find(key.second); found != expected.end())
                    expected.erase(found);
            }
            for (const auto& key : backSet) {
                if (!thereSet.contains(key))
                    expected.insert(key.second);
            }
            if (applies != change.has_value()) {
                failure_ = "after an outside edit the step was " + std::string(change ? "taken" : "refused") + ": " + said;
                return said;
            }
            if (!change)
                return said;
            const std::vector<std::string> lines = LinesOf(state_);
            if (std::multiset<std::string>(lines.begin(), lines.end()) != expected) {
                failure_ = "after an outside edit the step did not take back only its own lines";
                return said;
            }
            // The snapshots of every other step no longer describe the file either.
            TakeOver();
            // Once an outside edit has been worked through, no stored snapshot is compared whole
            // again: every step is marked -1, which never equals the count, so later take-backs
            // use this looser check.
            step.outsideEdits = -1;
            for (auto* steps : { &undo_, &redo_ }) {
                for (Step& other : *steps)
                    other.outsideEdits = -1;
            }
        }
        // A refused step never reaches here and leaves the model's stacks; a taken one moves to
        // the other stack with the current count.
        if (step.outsideEdits != -1)
            step.outsideEdits = outsideEdits_;
        to.push_back(step);
        return said;
    }

    // Pairs of identity and line; the same pair twice counts once.
    static std::set<std::pair<int, std::string>> Keys(const Items& items)
    {
        std::set<std::pair<int, std::string>> keys;
        for (const Item& item : items)
            keys.insert({ item.id, item.line });
        return keys;
    }

    // The model takes over what the journal holds.
    void TakeOver()
    {
        Items items;
        std::map<std::string, int> seriesIds;
        // Journal identities seen before keep their model identity and unseen ones get a fresh
        // one; series records are numbered afresh on every call, keyed by their id, and each row's
        // occurrence is read from the member carrying its identity.
        for (int row = 0; row < state_.AppointmentCount; ++row) {
            Item item;
            item.line = LinesOf(state_)[static_cast<std::size_t>(row)];
            const std::string& id = journal_.IdentityOf(row);
            if (!journalToModel_.contains(id)) {
                const int fresh = NewId();
                journalToModel_[id] = fresh;
                modelToJournal_[fresh] = id;
            }
            item.id = journalToModel_[id];
            if (const SeriesRecord* series = journal_.SeriesOf(row)) {
                auto [known, fresh] = seriesIds.emplace(series->id, 0);
                if (fresh)
                    known->second = ++modelSeries_;
                item.series = known->second;
                for (const SeriesMember& member : series->members) {
                    if (member.id == id)
                        item.occurrence = member.occurrence;
                }
            }
            items.push_back(item);
        }
        model_ = items;
    }

    std::string Restart()
    {
        // The journal is shelved and written as text, the shelf cut down to the step names it
        // lists, and a new journal is read back with the same shelf; the table is rebuilt from its
        // live lines, dropping deleted rows, then settled and matched as at a start.
        journal_.Shelve();
        const std::string text = journal_.Text();
        shelf_.KeepOnly(journal_.StepNames());
        journal_ = *ChangeJournal::FromText(text, Identities());
        journal_.UseShelf(&shelf_);
        state_ = TableOf(LinesOf(state_));
        journal_.SettleAfterKill(state_);
        journal_.Match(state_);
        return "restart";
    }

    std::string Compare()
    {
        // A failure recorded during a step wins over any comparison.
        if (!failure_.empty())
            return failure_;
        const std::vector<std::string> lines = LinesOf(state_);
        if (static_cast<int>(lines.size()) != RowCount())
            return "the file has " + std::to_string(lines.size()) + " lines, the model " + std::to_string(RowCount());
        for (int row = 0; row < RowCount(); ++row) {
            const Item& item = model_[static_cast<std::size_t>(row)];
            if (lines[static_cast<std::size_t>(row)] != item.line)
                return "line " + std::to_string(row) + " is " + lines[static_cast<std::size_t>(row)] + ", the model has " + item.line;
            const std::string& id = journal_.IdentityOf(row);
            // The two maps pair model and journal identities one to one: the first pairing of
            // either side is kept, and any later row pairing it differently is a mismatch.
            const auto [modelSide, freshModel] = modelToJournal_.emplace(item.id, id);
            const auto [journalSide, freshJournal] = journalToModel_.emplace(id, item.id);
            if (modelSide->second != id || journalSide->second != item.id)
                return "row " + std::to_string(row) + " has identity " + id + " where the model expects another";
        }
        // Every row's record stands with the model's series, one to one.
        std::map<int, const SeriesRecord*> recordOfSeries;
        for (int row = 0; row < RowCount(); ++row) {
            const int series = model_[static_cast<std::size_t>(row)].series;
            const SeriesRecord* record = journal_.SeriesOf(row);
            // A model series of 0 must mean no record; each model series must map to a single
            // record, and no record may serve two series.
            if ((series == 0) != (record == nullptr))
                return "row " + std::to_string(row) + (series == 0 ? " has a series record" : " has no series record");
            if (series != 0 && recordOfSeries.emplace(series, record).first->second != record)
                return "row " + std::to_string(row) + " is in another series record than the rest of its series";
        }
        std::set<const SeriesRecord*> distinct;
        for (const auto& [series, record] : recordOfSeries) {
            if (!distinct.insert(record).second)
                return "two series share one record";
        }
        // The scopes of a few rows, as the windows ask for them.
        const std::vector<Appointment> records = Records();
        // Up to three rows are drawn, and those draws are part of a seed's random stream; the
        // journal's rows are sorted before comparing, since ModelScope gives them in ascending
        // order.
        for (int asked = 0; asked < std::min(3, RowCount()); ++asked) {
            const int row = Pick(0, RowCount() - 1);
            for (const SeriesScope scope : { SeriesScope::ThisAndFollowing, SeriesScope::WholeSeries }) {
                std::vector<int> rows = journal_.RowsInScope(state_, row, scope);
                std::vector<int> expected = ModelScope(row, scope, records);
                std::sort(rows.begin(), rows.end());
                if (rows != expected)
                    return "row " + std::to_string(row) + " scope " + std::to_string(static_cast<int>(scope))
                        + " takes " + std::to_string(rows.size()) + " rows, the model " + std::to_string(expected.size());
            }
        }
        return {};
    }

    std::mt19937_64 random_;
    // Counts the identities handed to every journal the script makes.
    int journalIds_ = 0;
    int modelIds_ = 0;
    int modelSeries_ = 0;
    int outsideLines_ = 0;
    // Bumped by each outside edit; compared with a step's count to tell whether its snapshots
    // still describe the file.
    int outsideEdits_ = 0;
    Date now_ = At(2004, 3, 1, 8, 0);
    JournalState state_;
    testing::MemoryShelf shelf_;
    // Declared after shelf_, so it is destroyed first, while the shelf it points to still exists.
    ChangeJournal journal_;
    Items model_;
    std::vector<Step> undo_;
    std::vector<Step> redo_;
    // Identity pairs between the model and the journal, filled in by Compare and TakeOver.
    std::map<int, std::string> modelToJournal_;
    std::map<std::string, int> journalToModel_;
    std::string failure_;
};

TEST(JournalModelTest, TenThousandRandomScriptsAgreeWithTheModelAfterEveryStep)
{
    const char* given = std::getenv("PEBBLE_MODEL_SEED");
    // With PEBBLE_MODEL_SEED set only that seed runs; otherwise 10,000 consecutive seeds from
    // 20041 run. Only the first three disagreements are reported in full, but all are counted.
    const std::uint64_t first = given != nullptr ? std::strtoull(given, nullptr, 10) : 20041;
    const int scripts = given != nullptr ? 1 : 10000;
    int differences = 0;
    for (int i = 0; i < scripts; ++i) {
        const std::uint64_t seed = first + static_cast<std::uint64_t>(i);
        const std::string wrong = Script(seed).Run(24);
        if (!wrong.empty() && ++differences <= 3)
            ADD_FAILURE() << "seed " << seed << " (run again with PEBBLE_MODEL_SEED=" << seed << "): " << wrong;
    }
    EXPECT_EQ(differences, 0);
}

} // namespace
} // namespace pebble

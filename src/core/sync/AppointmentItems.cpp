/*
 * Turns the appointment table into the sync engine's items and applies the engine's stores and
 * removals back onto it. CollectAppointmentItems groups live rows by the item each belongs to.
 * EventOfItem decides whether an item goes out as a journal series or as plain appointments.
 * AppointmentsSide keeps that grouping in items_, deletes and appends rows in the shared
 * JournalState and queues the identities of appended rows in ChosenIdentities. Flush records and
 * saves the batch, rebuilds the grouping, and only then passes on the journal lines it held for
 * the items it wrote.
 */
#include "core/sync/AppointmentItems.h"

#include "core/common/FieldEscape.h"
#include "core/ical/EventName.h"
#include "core/journal/JournalledSave.h"
#include "core/store/AppointmentTable.h"

namespace pebble {

// Example: n 2 and item "abc" give "2|abc"; ItemOfRow takes that form apart again.
std::string ReceivedRowIdentity(std::size_t n, std::string_view item)
{
    return std::to_string(n) + "|" + std::string(item);
}

std::string ItemOfRow(const ChangeJournal& journal, int row)
{
    const std::string& id = journal.IdentityOf(row);
    // Counts the leading digits. Only digits followed directly by '|' and more text mark an
    // identity made by ReceivedRowIdentity, so "2|abc" gives "abc", while "12", "|abc" or "2abc"
    // fall through to the series or the identity itself.
    std::size_t digits = 0;
    while (digits < id.size() && id[digits] >= '0' && id[digits] <= '9')
        ++digits;
    if (digits > 0 && digits < id.size() && id[digits] == '|')
        return id.substr(digits + 1);
    if (const SeriesRecord* series = journal.SeriesOf(row))
        return series->id;
    return id;
}

AppointmentItems CollectAppointmentItems(const JournalState& state, const ChangeJournal& journal)
{
    AppointmentItems collected;
    std::unordered_map<std::string, std::vector<Appointment>> appointments;
    std::vector<std::string> order;
    // Rows marked deleted and rows without an identity belong to no item; the others are grouped
    // under ItemOfRow, and `order` keeps items in the order of their first row.
    for (int row = 0; row < state.AppointmentCount; ++row) {
        const Appointment& record = state.AppointmentTable[static_cast<std::size_t>(row)];
        if (record.Deleted != False || journal.IdentityOf(row).empty())
            continue;
        std::string item = ItemOfRow(journal, row);
        std::vector<int>& rows = collected.rows[item];
        if (rows.empty())
            order.push_back(item);
        rows.push_back(row);
        appointments[item].push_back(record);
    }
    collected.items.reserve(order.size());
    for (std::string& item : order) {
        // ItemContent sorts its lines, so an item's content does not depend on the order of its
        // rows.
        std::string content = ItemContent(appointments[item]);
        collected.items.push_back({ std::move(item), std::move(content) });
    }
    return collected;
}

EventToSend EventOfItem(
    const LocalItem& item, const JournalState& state, const ChangeJournal& journal, const AppointmentItems& collected)
{
    // The fallback is the appointments read back from the content, with no series; each check
    // below that fails returns it.
    EventToSend event { item.identity, ItemAppointments(item.content), std::nullopt };
    const auto rows = collected.rows.find(item.identity);
    if (rows == collected.rows.end())
        return event;
    // The series is sent only when the item is named after it and holds exactly as many rows as
    // the series has members.
    const SeriesRecord* series = journal.SeriesOf(rows->second.front());
    if (!series || series->id != item.identity || series->members.size() != rows->second.size())
        return event;
    std::vector<Appointment> members;
    // Members are taken in the series' order, not row order, so event.appointments[i] matches
    // series.members[i] as WholeBody indexes them; a member with no row gives up the series.
    for (const SeriesMember& member : series->members) {
        const int row = journal.RowOf(member.id);
        if (row < 0)
            return event;
        members.push_back(state.AppointmentTable[static_cast<std::size_t>(row)]);
    }
    // Equal content means the rows hold the series and nothing else, whatever their order, since
    // ItemContent sorts.
    if (ItemContent(members) != item.content)
        return event;
    event.appointments = std::move(members);
    event.series = *series;
    return event;
}

IdentitySource ChosenIdentities::Source()
{
    // The source refers to this object, which must outlive it; identities go out front first, in
    // the order Store queued them.
    return [this] {
        if (waiting.empty())
            return RandomIdentity();
        std::string id = std::move(waiting.front());
        waiting.pop_front();
        return id;
    };
}

AppointmentsSide::AppointmentsSide(DataFiles& files, JournalFile& journal, JournalState& state,
    ChosenIdentities& identities, SyncJournal& lines, Date now, std::size_t batch)
    : files_(files)
    , journal_(journal)
    , state_(state)
    , identities_(identities)
    , lines_(lines)
    , now_(now)
    , batch_(batch)
{
    Collect();
}

void AppointmentsSide::Collect()
{
    items_ = CollectAppointmentItems(state_, journal_.Journal());
    // Rows at or beyond firstAppended_ are those appended since this collection, which Delete
    // leaves in place.
    firstAppended_ = state_.AppointmentCount;
    live_ = 0;
    for (const auto& [item, rows] : items_.rows)
        live_ += rows.size();
}

void AppointmentsSide::Delete(const std::string& identity)
{
    const auto rows = items_.rows.find(identity);
    if (rows == items_.rows.end())
        return;
    for (const int row : rows->second) {
        Appointment& record = state_.AppointmentTable[static_cast<std::size_t>(row)];
        // Only rows that were there at the last collection are marked deleted and recorded for the
        // journal; rows appended in this batch stay until the next save.
        if (row < firstAppended_ && record.Deleted == False) {
            change_.deleted.push_back(record);
            record.Deleted = True;
            --live_;
        }
    }
    // The item's row list goes, so a following Store starts a fresh one.
    items_.rows.erase(rows);
}

void AppointmentsSide::SavedFirstWhenTouched(const std::string& identity)
{
    // Rows appended since the last save cannot be taken out again before it:
    // a second write of the same item in one batch (a conflict's copy, met
    // again as an item of its own) comes after a save.
    if (touched_.contains(EscapedField(identity)) && !Flush())
        throw SyncLocalFailed();
    // touched_ holds identities escaped as the journal lines carry them, so Record can match them
    // directly.
    touched_.insert(EscapedField(identity));
}

void AppointmentsSide::Store(const LocalItem& item)
{
    SavedFirstWhenTouched(item.identity);
    const std::vector<Appointment> appointments = ItemAppointments(item.content);
    const auto present = items_.rows.find(item.identity);
    const std::size_t replaced = present == items_.rows.end() ? 0 : present->second.size();
    // The table's limit counts what would remain: the live rows, less this item's old rows, plus
    // the new ones. Example: live rows at the limit, 2 replaced and 3 new is one over, so nothing
    // changes and the step waits.
    if (live_ - replaced + appointments.size() > static_cast<std::size_t>(MaxAppointmentCount)) {
        const std::string name = appointments.empty()
            ? "\"" + item.identity + "\""
            : EventName(appointments.front().Description, appointments.front().StartDateAndTime);
        messages_.push_back(name + " on the server is left out: Appointments.txt holds the most appointments it can, 32767");
        throw SyncStepWaits();
    }
    Delete(item.identity);
    std::vector<int>& rows = items_.rows[item.identity];
    live_ += appointments.size();
    // Each new row's index is the count before CountAppended raises it, and its identity "n|item"
    // is queued in append order for the identity source.
    for (std::size_t n = 0; n < appointments.size(); ++n) {
        rows.push_back(state_.AppointmentCount);
        SlotToAppend(state_) = appointments[n];
        CountAppended(state_);
        identities_.waiting.push_back(ReceivedRowIdentity(n, item.identity));
    }
    FlushWhenFull();
}

void AppointmentsSide::Remove(const std::string& identity)
{
    SavedFirstWhenTouched(identity);
    Delete(identity);
    FlushWhenFull();
}

void AppointmentsSide::Record(const std::string& line)
{
    // The identity is a line's second field, escaped as the item's is here.
    const std::size_t start = line.find('\t') + 1;
    // With no tab, find gives npos and start wraps to 0; the field runs to the next tab or to the
    // line's end, whose newline is dropped. Example: "x\tabc\tmore" gives "abc".
    std::string_view identity = std::string_view(line).substr(start, line.find('\t', start) - start);
    if (identity.ends_with('\n'))
        identity.remove_suffix(1);
    // A step of the server alone is journaled at once: held, a kill would
    // leave a write there that the next sync cannot tell from the server's own.
    if (touched_.contains(std::string(identity)))
        waitingLines_.push_back(line);
    else
        lines_.Record(line);
}

void AppointmentsSide::FlushWhenFull()
{
    // The count is raised before the test, so with batch 1000 the thousandth item written since
    // the last save triggers the save.
    if (++waitingItems_ >= batch_ && !Flush())
        throw SyncLocalFailed();
}

bool AppointmentsSide::Flush()
{
    waitingItems_ = 0;
    touched_.clear();
    // Rows appended since the last collection are taken into the change, beside the deletions
    // Delete gathered.
    const TableChange appended = AppendedSince(state_, firstAppended_);
    change_.appended = appended.appended;
    bool saved = true;
    if (!change_.appended.empty() || !change_.deleted.empty()) {
        journal_.Journal().RecordImport(state_, change_, now_);
        // Whatever identities the import left waiting are dropped, so none passes to a row of a
        // later batch.
        identities_.waiting.clear();
        saved = SaveJournalled(files_, journal_, state_, change_, now_).saved;
    }
    change_ = {};
    // Recording and saving moved the rows.
    Collect();
    // On failure the held lines are dropped unsent; the counters and touched_ were already reset
    // above.
    if (!saved) {
        waitingLines_.clear();
        return false;
    }
    // Lines go out in the order they were held.
    for (const std::string& line : waitingLines_)
        lines_.Record(line);
    waitingLines_.clear();
    return true;
}

} // namespace pebble

/*
 * Records appends and deletions as copies of the appointments involved, so that they can be made
 * again later on a table that was reloaded in between. AppendedSince and DeletionOf build a change
 * from table slots, and Append joins two changes in order. MakeAgain and TakeBackDeletions find
 * their records again with FirstSlot, and SlotStoring does the same through StoresSame. Because
 * StoresSame compares only what the file stores, a record finds its match even where the table's
 * copy differs in other fields.
 */
#include "core/store/TableChange.h"

#include <cstddef>
#include <optional>

#include "core/store/AppointmentTable.h"

namespace pebble {

namespace {

bool StoresSame(const Appointment& a, const Appointment& b)
{
    // Each of the five reminders is compared only by whether it is set: any value other than False
    // counts as set.
    for (int i = 0; i < 5; ++i) {
        if ((a.Remind(i) != False) != (b.Remind(i) != False))
            return false;
    }
    return a.Description == b.Description && a.Place == b.Place
        && MinuteDifference(a.StartDateAndTime, b.StartDateAndTime) == 0;
}

// The first slot storing the same as `record`, of those marked as `marked`
// says when it says anything, or -1.
int FirstSlot(const JournalState& state, const Appointment& record, std::optional<bool> marked)
{
    for (int slot = 0; slot < state.AppointmentCount; ++slot) {
        const Appointment& candidate = state.AppointmentTable[static_cast<std::size_t>(slot)];
        // With no `marked`, any slot matches. With true only deleted slots match, and with false
        // only live ones, so a deletion never lands on a slot that is already marked.
        if ((!marked || (candidate.Deleted != False) == *marked) && StoresSame(candidate, record))
            return slot;
    }
    return -1;
}

void Mark(JournalState& state, int slot, Boolean deleted)
{
    if (slot >= 0)
        state.AppointmentTable[static_cast<std::size_t>(slot)].Deleted = deleted;
}

} // namespace

TableChange AppendedSince(const JournalState& state, int before)
{
    TableChange change;
    for (int slot = before; slot < state.AppointmentCount; ++slot)
        change.appended.push_back(state.AppointmentTable[static_cast<std::size_t>(slot)]);
    return change;
}

TableChange DeletionOf(const JournalState& state, int row)
{
    TableChange change;
    if (row >= 0 && row < state.AppointmentCount)
        change.deleted.push_back(state.AppointmentTable[static_cast<std::size_t>(row)]);
    return change;
}

void Append(TableChange& change, const TableChange& more)
{
    change.appended.insert(change.appended.end(), more.appended.begin(), more.appended.end());
    change.deleted.insert(change.deleted.end(), more.deleted.begin(), more.deleted.end());
}

void MakeAgain(JournalState& state, const TableChange& change)
{
    // Appends come first, so a deletion in the same change can find a record that this change
    // appended.
    for (const Appointment& record : change.appended)
        AppendOrKeepAsLine(state, record);
    for (const Appointment& record : change.deleted)
        Mark(state, FirstSlot(state, record, false), True);
}

void TakeBackDeletions(JournalState& state, const TableChange& change)
{
    for (const Appointment& record : change.deleted)
        Mark(state, FirstSlot(state, record, true), False);
}

int SlotStoring(const JournalState& state, const Appointment& record, int preferred)
{
    // The preferred slot is tried first so that, among several slots storing the same, the one the
    // caller means wins. A slot out of range falls through to the search.
    if (preferred >= 0 && preferred < state.AppointmentCount
        && StoresSame(state.AppointmentTable[static_cast<std::size_t>(preferred)], record))
        return preferred;
    return FirstSlot(state, record, std::nullopt);
}

} // namespace pebble

#pragma once

#include <vector>

#include "core/state/JournalState.h"
#include "core/store/Appointment.h"

namespace pebble {

// A change this run made to the table that Appointments.txt may not hold
// yet. When someone else changed the file meanwhile, the file is loaded and
// the change made again on what it holds, so that neither side loses an
// appointment.
struct TableChange {
    std::vector<Appointment> appended; // added at the end of the table, in this order
    std::vector<Appointment> deleted;  // each takes away one appointment stored as it is
};

// The records of slots `before` up to the count: what appends since then added.
TableChange AppendedSince(const JournalState& state, int before);
// The appointment of slot `row`, to be deleted; nothing for a row outside the table.
TableChange DeletionOf(const JournalState& state, int row);
// `more` after `change`.
void Append(TableChange& change, const TableChange& more);

// Makes the change on the table. Each appended record is appended; one that a
// full table cannot take is kept with the unread lines, which every save
// writes. Each deleted appointment marks the first unmarked slot that stores
// the same; one no longer in the table was taken away already.
void MakeAgain(JournalState& state, const TableChange& change);
// Takes the deletions back: for each, the first marked slot storing the same
// is unmarked.
void TakeBackDeletions(JournalState& state, const TableChange& change);

// Slot `preferred` when it stores the same appointment as `record`, else the
// first slot that does, else -1. The file keeps no seconds, so a start that
// has some stores the same as one at the whole minute.
int SlotStoring(const JournalState& state, const Appointment& record, int preferred = -1);

} // namespace pebble

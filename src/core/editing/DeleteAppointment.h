#pragma once

#include <functional>

#include "core/state/JournalState.h"

namespace pebble {

// Removes the appointment of table slot `row` for good: marks it Deleted,
// saves the table, and reads it back from the file so that table and file
// agree. A row outside the table (-1: nothing selected) marks nothing; the
// save and the reload still run.
//
// When the save fails the mark is taken back and nothing is read: the file
// does not hold what the table holds then (everything added in this run when
// the file could not be read at start-up), and reading it back would lose that.
void DeleteAppointment(JournalState& state, int row, const std::function<bool()>& saveAppointments,
    const std::function<void()>& loadAppointments);

} // namespace pebble

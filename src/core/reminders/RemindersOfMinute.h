#pragma once

#include "core/common/Date.h"
#include "core/common/MessageBoxes.h"
#include "core/common/Notifier.h"
#include "core/state/JournalState.h"

namespace pebble {

// Shows every reminder of the appointments of minute's day that belongs to
// that clock minute (its seconds play no part), in table order: as a message
// box when MessageBoxReminders is 1, as a balloon otherwise. A box waits for
// the user while other handlers run, which may change the table: each row is
// read when its turn comes, and the count read at the start, or the table's
// count then if it has shrunk, bounds the check.
void ShowRemindersOfMinute(const JournalState& state, Date minute, MessageBoxes& messageBoxes, Notifier& notifier);

} // namespace pebble

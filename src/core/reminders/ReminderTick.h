#pragma once

#include "core/common/Date.h"
#include "core/common/MessageBoxes.h"
#include "core/common/Notifier.h"
#include "core/reminders/ReminderMinutes.h"
#include "core/state/JournalState.h"

namespace pebble {

// One pass of the reminder timer at `now`: the reminders of every minute that
// `minutes` says is due, oldest first, each shown as the pass of its own
// minute would have shown it. A later minute's pass may run inside one of
// this pass's boxes; each minute is still checked by one pass only. Once the
// reminders are stopped (shut-down while a box was open), no further minute
// is checked.
void ReminderTick(const JournalState& state, ReminderMinutes& minutes, Date now, MessageBoxes& messageBoxes,
    Notifier& notifier);

} // namespace pebble

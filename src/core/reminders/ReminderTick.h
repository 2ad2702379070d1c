#pragma once

#include "core/common/Date.h"
#include "core/common/MessageBoxes.h"
#include "core/common/Notifier.h"
#include "core/reminders/ReminderPasses.h"
#include "core/state/JournalState.h"

namespace pebble {

// One pass of the reminder timer at `now`: what `passes` says is missed, in
// one list, then the reminders of every minute it says is due, oldest first,
// each shown as the pass of its own minute would have shown it. All are
// taken before the first is shown: a later minute's pass may run inside one
// of this pass's boxes, and the table may be loaded anew there; each
// reminder is still shown by one pass only. Once the reminders are stopped
// (the run ends while a box is open), the rest are kept for the next start.
void ReminderTick(const JournalState& state, ReminderPasses& passes, LocalTime now, MessageBoxes& messageBoxes,
    Notifier& notifier);

} // namespace pebble

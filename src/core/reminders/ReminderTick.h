#pragma once

#include "core/common/Clock.h"
#include "core/common/MessageBoxes.h"
#include "core/common/Notifier.h"
#include "core/state/JournalState.h"

namespace pebble {

// One pass of the one-minute reminder check: every reminder of today's
// appointments whose minute is the present one is shown, as a message box
// when MessageBoxReminders is 1 and as a balloon otherwise. Nothing is
// remembered between passes; the clock alone decides what is due.
void ReminderTick(const JournalState& state, const Clock& clock, MessageBoxes& messageBoxes, Notifier& notifier);

} // namespace pebble

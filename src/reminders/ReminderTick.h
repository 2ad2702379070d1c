#pragma once

#include "common/Clock.h"
#include "common/MessageBoxes.h"
#include "common/Notifier.h"
#include "store/JournalState.h"

namespace pebble {

// One pass of the one-minute reminder check: every reminder of today's
// appointments whose minute is the present one is shown, as a message box
// when MessageBoxReminders is 1 and as a balloon otherwise. Nothing is
// remembered between passes; the clock alone decides what is due.
void ReminderTick(const JournalState& state, const Clock& clock, MessageBoxes& messageBoxes, Notifier& notifier);

} // namespace pebble

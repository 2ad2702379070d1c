#pragma once

#include <vector>

#include "core/common/Date.h"
#include "core/common/MessageBoxes.h"
#include "core/common/Notifier.h"
#include "core/reminders/DueReminder.h"
#include "core/state/JournalState.h"

namespace pebble {

// Every reminder of the appointments of minute's day that belongs to that
// clock minute (its seconds play no part), in table order.
std::vector<DueReminder> RemindersOfMinute(const JournalState& state, Date minute);

// Shows one reminder: as a message box when MessageBoxReminders is 1, as a
// balloon otherwise.
void ShowReminder(const JournalState& state, const DueReminder& reminder, MessageBoxes& messageBoxes, Notifier& notifier);

// Shows the reminders of the minute. They are all taken from the table
// first: a box waits for the user while other handlers run, and a load of
// the file meanwhile moves, adds or removes rows under the waiting pass.
void ShowRemindersOfMinute(const JournalState& state, Date minute, MessageBoxes& messageBoxes, Notifier& notifier);

} // namespace pebble

#pragma once

#include <optional>
#include <vector>

#include "core/common/Date.h"
#include "core/common/MessageBoxes.h"
#include "core/common/Notifier.h"
#include "core/reminders/DueReminder.h"
#include "core/reminders/ReminderMinutes.h"
#include "core/state/JournalState.h"

namespace pebble {

// Every reminder that belongs to one of the minutes, oldest first, and those
// of one minute in table order. A reminder belongs to the minute its lead
// time before its appointment's start gives, on the appointment's own day:
// one that would fall on the day before belongs to no minute.
std::vector<DueReminder> RemindersOfMinutes(const JournalState& state, MinuteRange minutes);
// The same for one clock minute; its seconds play no part.
std::vector<DueReminder> RemindersOfMinute(const JournalState& state, Date minute);

// Shows one reminder: as a message box when MessageBoxReminders is 1, which
// offers to snooze it, as a reminder notification otherwise, which offers the
// appointment's day and its snoozes (answered later, from the desktop).
// The minutes the user chose in the box to see it again after; nothing for
// OK and for a notification.
std::optional<int> ShowReminder(
    const JournalState& state, const DueReminder& reminder, MessageBoxes& messageBoxes, Notifier& notifier);

// Shows the reminders of the minute. They are all taken from the table
// first: a box waits for the user while other handlers run, and a load of
// the file meanwhile moves, adds or removes rows under the waiting pass.
void ShowRemindersOfMinute(const JournalState& state, Date minute, MessageBoxes& messageBoxes, Notifier& notifier);

} // namespace pebble

#include "core/reminders/ReminderTick.h"

#include "core/reminders/MissedReminders.h"
#include "core/reminders/RemindersOfMinute.h"

namespace pebble {

void ReminderTick(const JournalState& state, ReminderPasses& passes, LocalTime now, MessageBoxes& messageBoxes,
    Notifier& notifier)
{
    ReminderPasses::Taken taken = passes.TakeDue(state, now);
    ShowMissedReminders(state, taken.missed, messageBoxes, notifier);
    for (auto next = taken.due.begin(); next != taken.due.end(); ++next) {
        if (!passes.Running()) {
            passes.KeepUnshown({ next, taken.due.end() });
            return;
        }
        ShowReminder(state, *next, messageBoxes, notifier);
    }
}

} // namespace pebble

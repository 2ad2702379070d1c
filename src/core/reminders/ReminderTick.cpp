/*
 * Runs one reminder timer pass through `passes`: it takes every due and missed reminder at once,
 * lists the missed ones together, then shows the due ones in order. While the shown boxes wait,
 * other handlers may run, so `passes` is asked before each reminder whether reminders still run.
 * Whatever is left when they stop goes back to `passes`, and each snooze answered in a box is
 * handed back to it as well.
 */
#include "core/reminders/ReminderTick.h"

#include "core/reminders/MissedReminders.h"
#include "core/reminders/RemindersOfMinute.h"

namespace pebble {

void ReminderTick(const JournalState& state, ReminderPasses& passes, const Clock& clock, MessageBoxes& messageBoxes,
    Notifier& notifier)
{
    // Everything is taken before the first box opens, so a later pass that runs inside a box
    // cannot take these reminders again.
    ReminderPasses::Taken taken = passes.TakeDue(state, clock.NowWithOffset());
    ShowMissedReminders(state, taken.missed, messageBoxes, notifier);
    for (auto next = taken.due.begin(); next != taken.due.end(); ++next) {
        // A box may stay open while the run ends; this reminder and all after it are handed back
        // unshown, not dropped.
        if (!passes.Running()) {
            passes.KeepUnshown({ next, taken.due.end() });
            return;
        }
        // A snooze counts from the moment the box was answered, read from the clock anew, not from
        // the pass's own minute.
        if (const std::optional<int> snooze = ShowReminder(state, *next, messageBoxes, notifier))
            passes.Snooze(*next, clock.Now(), *snooze);
    }
}

} // namespace pebble

#include "core/reminders/ReminderTick.h"

#include "core/reminders/RemindersOfMinute.h"

namespace pebble {

void ReminderTick(const JournalState& state, ReminderMinutes& minutes, Date now, MessageBoxes& messageBoxes,
    Notifier& notifier)
{
    for (const Date minute : minutes.TakeDue(now)) {
        if (!minutes.Running())
            return;
        ShowRemindersOfMinute(state, minute, messageBoxes, notifier);
    }
}

} // namespace pebble

/*
 * Joins the missed reminders into one text and shows it once. It goes in a message box when
 * MessageBoxReminders is 1, and as a single notification otherwise.
 */
#include "core/reminders/MissedReminders.h"

namespace pebble {

std::string MissedRemindersText(const std::vector<DueReminder>& missed)
{
    std::string text;
    for (const DueReminder& reminder : missed) {
        // The separator goes only between entries, so the text never ends with CR LF.
        if (!text.empty())
            text += "\r\n";
        text += reminder.title + ": " + reminder.text;
    }
    return text;
}

void ShowMissedReminders(
    const JournalState& state, const std::vector<DueReminder>& missed, MessageBoxes& messageBoxes, Notifier& notifier)
{
    if (missed.empty())
        return;
    const std::string text = MissedRemindersText(missed);
    if (state.MessageBoxReminders == 1)
        messageBoxes.Show(text, MissedRemindersTitle, MessageButtons::Ok, MessageIcon::Information);
    else
        notifier.ShowReminder(MissedRemindersTitle, text, std::nullopt);
}

} // namespace pebble

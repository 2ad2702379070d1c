/*
 * Turns the count of a copy's missing appointments into a sentence, and shows that sentence as a
 * message box or a balloon according to the journal state.
 */
#include "core/synced/ConflictCopyNotice.h"

namespace pebble {

std::string ConflictCopyText(std::string_view name, std::optional<std::size_t> onlyInCopy)
{
    const std::string copy(name);
    // Nothing means the copy could not be read.
    if (!onlyInCopy)
        return copy + " could not be read. Nothing was taken from it.";
    // Only a copy with nothing missing is called deletable.
    if (*onlyInCopy == 0)
        return copy + " holds no appointment that is not in Appointments.txt. It can be deleted.";
    if (*onlyInCopy == 1)
        return copy + " holds 1 appointment that is not in Appointments.txt. Nothing was taken from it.";
    return copy + " holds " + std::to_string(*onlyInCopy)
        + " appointments that are not in Appointments.txt. Nothing was taken from it.";
}

void ShowConflictCopy(const JournalState& state, std::string_view name, std::optional<std::size_t> onlyInCopy,
    MessageBoxes& messageBoxes, Notifier& notifier)
{
    const std::string text = ConflictCopyText(name, onlyInCopy);
    // Only the value 1 gives a message box; every other value gives a balloon.
    if (state.MessageBoxReminders == 1)
        messageBoxes.Show(text, ConflictCopyTitle, MessageButtons::Ok, MessageIcon::Information);
    else
        notifier.ShowBalloon(BalloonInfoIcon, ConflictCopyTitle, text);
}

} // namespace pebble

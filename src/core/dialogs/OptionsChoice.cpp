/*
 * Translates the stored options in JournalState into the dialog's choices (ShownOptions) and back
 * again (StoreOptions).
 */
#include "core/dialogs/OptionsChoice.h"

namespace pebble {

OptionsChoice ShownOptions(const JournalState& state)
{
    OptionsChoice choice;
    choice.sunday = state.StartOfWeek == 1;
    // Only 0 and 1 map to a definite box state; any other stored value, such as 2 or -1, shows
    // greyed.
    switch (state.MessageBoxReminders) {
    case 0:
        choice.messageBoxReminders = CheckValue::Unticked;
        break;
    case 1:
        choice.messageBoxReminders = CheckValue::Ticked;
        break;
    default:
        choice.messageBoxReminders = CheckValue::Greyed;
        break;
    }
    return choice;
}

void StoreOptions(JournalState& state, const OptionsChoice& choice)
{
    // Monday is always written as 2, so a hand-edited StartOfWeek such as 5 becomes 2 on the first
    // store.
    state.StartOfWeek = choice.sunday ? 1 : 2;
    if (choice.messageBoxReminders != CheckValue::Greyed)
        state.MessageBoxReminders = choice.messageBoxReminders == CheckValue::Ticked ? 1 : 0;
}

} // namespace pebble

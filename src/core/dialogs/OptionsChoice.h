#pragma once

#include <cstdint>

#include "core/state/JournalState.h"

namespace pebble {

// The states of the reminder-style check box. Greyed shows a stored value
// other than 0 and 1, which only a hand-edited Options.txt holds.
enum class CheckValue { Unticked, Ticked, Greyed };

// What the options dialog shows and the user picks.
struct OptionsChoice {
    bool sunday = false;
    CheckValue messageBoxReminders = CheckValue::Unticked;

    friend bool operator==(const OptionsChoice&, const OptionsChoice&) = default;
};

// StartOfWeek 1 shows Sunday, any other value Monday.
OptionsChoice ShownOptions(const JournalState& state);

// StartOfWeek becomes 1 or 2, MessageBoxReminders 0 or 1. A greyed box
// leaves MessageBoxReminders as it is: a value that the box cannot show
// changes only when the user changes the box.
void StoreOptions(JournalState& state, const OptionsChoice& choice);

} // namespace pebble

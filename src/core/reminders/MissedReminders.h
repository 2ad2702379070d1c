#pragma once

#include <string>
#include <vector>

#include "core/common/MessageBoxes.h"
#include "core/common/Notifier.h"
#include "core/reminders/DueReminder.h"
#include "core/state/JournalState.h"

namespace pebble {

inline constexpr const char* MissedRemindersTitle = "Missed reminders";

// One line each, "title: text", in the order given, joined by CR LF.
std::string MissedRemindersText(const std::vector<DueReminder>& missed);

// The reminders that nobody saw, all in one notification, or in one message
// box when MessageBoxReminders is 1: a flood of stale reminders helps no one.
// Nothing when there are none.
void ShowMissedReminders(
    const JournalState& state, const std::vector<DueReminder>& missed, MessageBoxes& messageBoxes, Notifier& notifier);

} // namespace pebble

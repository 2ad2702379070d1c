#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/MessageBoxes.h"
#include "core/common/Notifier.h"
#include "core/state/JournalState.h"

namespace pebble {

inline constexpr const char* ConflictCopyTitle = "Conflict copy found";

// Names the copy and how many of its appointments Appointments.txt lacks
// (nothing: the copy could not be read), and that none were taken in.
std::string ConflictCopyText(std::string_view name, std::optional<std::size_t> onlyInCopy);

// One notification of its usual kind, or a message box when reminders are
// message boxes: a user who chose boxes wants to see what needs doing.
void ShowConflictCopy(const JournalState& state, std::string_view name, std::optional<std::size_t> onlyInCopy,
    MessageBoxes& messageBoxes, Notifier& notifier);

} // namespace pebble

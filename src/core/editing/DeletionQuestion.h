#pragma once

#include <string>
#include <vector>

#include "core/state/JournalState.h"

namespace pebble {

// The delete dialog's question, naming what a Yes deletes: for one
// appointment "Are you sure you want to delete this appointment?" over its
// line and its day; for several, their number, the first few of them the
// same way, and how many more there are.
std::string DeletionQuestion(const JournalState& state, const std::vector<int>& rows);

// The notification that confirms the deletion: "Appointment deleted" or
// "3 appointments deleted", over the first one's line and day and how many
// more went with it.
struct DeletionNotice {
    std::string title;
    std::string text;
};
DeletionNotice DeletionNoticeOf(const JournalState& state, const std::vector<int>& rows);

} // namespace pebble

/*
 * Checks the one-line summary built from the five reminder flags.
 */
#include <gtest/gtest.h>

#include "core/editing/ReminderSummary.h"

namespace pebble {
namespace {

// Flags by index: 5, 15, 30 minutes before, 1 hour before, at the start time.
TEST(ReminderSummary, NamesTheTickedRemindersInTheirOrderOnTheScreen)
{
    // When ticked, the start-time flag (index 4) is named first, then the others by index. The
    // last two names are joined by "and" and earlier ones by commas, and no ticks give "none".
    const std::pair<std::array<bool, 5>, const char*> cases[] = {
        { {}, "Reminders: none" },
        { { false, true, false, false, false }, "Reminders: 15 minutes before" },
        { { false, false, false, false, true }, "Reminders: at the start time" },
        { { true, false, false, true, false }, "Reminders: 5 minutes before and 1 hour before" },
        { { true, false, false, true, true }, "Reminders: at the start time, 5 minutes before and 1 hour before" },
        { { true, true, true, true, true },
            "Reminders: at the start time, 5 minutes before, 15 minutes before, 30 minutes before and 1 hour before" },
    };
    for (const auto& [ticked, text] : cases)
        EXPECT_EQ(ReminderSummary(ticked), text);
}

} // namespace
} // namespace pebble

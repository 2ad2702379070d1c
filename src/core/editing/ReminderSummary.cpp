#include "core/editing/ReminderSummary.h"

#include <vector>

namespace pebble {

std::string ReminderSummary(const std::array<bool, 5>& ticked)
{
    // "At the start time" stands first on the screen; inside a sentence it
    // takes a small letter.
    struct Reminder {
        std::size_t flag;
        const char* words;
    };
    constexpr Reminder onScreen[] = {
        { 4, "at the start time" },
        { 0, "5 minutes before" },
        { 1, "15 minutes before" },
        { 2, "30 minutes before" },
        { 3, "1 hour before" },
    };
    std::vector<const char*> chosen;
    for (const Reminder& reminder : onScreen)
        if (ticked[reminder.flag])
            chosen.push_back(reminder.words);

    std::string text = "Reminders: ";
    if (chosen.empty())
        return text + "none";
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        if (i > 0)
            text += i + 1 == chosen.size() ? " and " : ", ";
        text += chosen[i];
    }
    return text;
}

} // namespace pebble

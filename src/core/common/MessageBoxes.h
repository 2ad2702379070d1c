#pragma once

#include <string_view>

namespace pebble {

// OkOrSnooze: OK beside "Snooze 5 minutes" and "Snooze 15 minutes", for a
// reminder.
enum class MessageButtons { Ok, YesNo, OkOrSnooze };
enum class MessageIcon { None, Information, Warning, Error };
enum class MessageAnswer { Ok, Yes, No, SnoozeFiveMinutes, SnoozeFifteenMinutes };

// Modal message boxes. The windows layer shows real ones; tests record and
// answer them. A box runs a nested event loop until it is answered.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual MessageAnswer Show(std::string_view text, std::string_view title, MessageButtons buttons, MessageIcon icon) = 0;
};

} // namespace pebble

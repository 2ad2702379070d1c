#pragma once

#include <optional>
#include <string_view>

#include "core/common/Date.h"

namespace pebble {

inline constexpr int BalloonInfoIcon = 1;

// Balloon notifications from the tray icon. Showing one never fails
// visibly: a notification that cannot be shown is dropped.
class Notifier {
public:
    virtual ~Notifier() = default;
    virtual void ShowBalloon(int iconKind, std::string_view title, std::string_view text) = 0;

    // A reminder: a balloon that stays on screen until the user answers it,
    // where the desktop can keep it. With the day of its appointment it also
    // offers to open the calendar on that day and to come back later; without
    // one (a list of missed reminders) it only stays. Where nothing can stay,
    // it is a plain balloon.
    virtual void ShowReminder(std::string_view title, std::string_view text, std::optional<Date> day)
    {
        static_cast<void>(day);
        ShowBalloon(BalloonInfoIcon, title, text);
    }

    // What a step just did (a deletion), offering to take it back with
    // "Undo" where the desktop shows actions; elsewhere a plain balloon.
    virtual void ShowUndoable(std::string_view title, std::string_view text)
    {
        ShowBalloon(BalloonInfoIcon, title, text);
    }
};

} // namespace pebble

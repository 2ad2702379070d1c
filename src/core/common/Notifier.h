#pragma once

#include <string_view>

namespace pebble {

inline constexpr int BalloonInfoIcon = 1;

// Balloon notifications from the tray icon. Showing one never fails
// visibly: a notification that cannot be shown is dropped.
class Notifier {
public:
    virtual ~Notifier() = default;
    virtual void ShowBalloon(int iconKind, std::string_view title, std::string_view text) = 0;
};

} // namespace pebble

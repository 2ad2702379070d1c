#pragma once

#include <optional>
#include <string_view>

#include "core/common/Notifier.h"

namespace pebble {

// The freedesktop notification service on the session bus
// (org.freedesktop.Notifications), which shows balloons on Linux desktops.
class DesktopNotifications final : public Notifier {
public:
    // True when the service runs on the session bus or the bus can start it.
    static bool ServiceAvailable();

    // Sends one notification without waiting for it; a failure is dropped.
    void ShowBalloon(int iconKind, std::string_view title, std::string_view text) override;

private:
    bool ServerReadsMarkup();

    std::optional<bool> serverReadsMarkup_; // known from the first answer on
};

} // namespace pebble

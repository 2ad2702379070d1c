#pragma once

#include <optional>
#include <string>

namespace pebble {

// The freedesktop notification service on the session bus
// (org.freedesktop.Notifications), which shows balloons on Linux desktops.
class DesktopNotifications {
public:
    // True when the service runs on the session bus or the bus can start it.
    static bool ServiceAvailable();

    // Sends one notification without waiting for it; a failure is dropped.
    void Notify(bool informationIcon, const std::string& title, const std::string& text);

private:
    bool ServerReadsMarkup();

    std::optional<bool> serverReadsMarkup_; // known from the first answer on
};

} // namespace pebble

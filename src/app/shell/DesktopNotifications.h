#pragma once

#include <optional>
#include <string_view>

#include <QDBusConnection>
#include <QObject>

#include "core/common/Notifier.h"

namespace pebble {

// The freedesktop notification service (org.freedesktop.Notifications),
// which shows balloons on Linux desktops. Nothing here waits for the server:
// one that is slow or hangs must not stall the program.
class DesktopNotifications final : public QObject, public Notifier {
public:
    explicit DesktopNotifications(QDBusConnection bus = QDBusConnection::sessionBus());

    // True when the service runs on the session bus or the bus can start it.
    static bool ServiceAvailable();

    // Sends one notification without waiting for it; a failure is dropped.
    // The first one also asks the server, once, whether it reads markup in
    // the body; until the answer is in, and if none comes, "&", "<" and ">"
    // are escaped, which every server that reads markup shows as typed.
    void ShowBalloon(int iconKind, std::string_view title, std::string_view text) override;

private:
    void AskWhetherServerReadsMarkup();

    QDBusConnection bus_;
    bool capabilitiesAsked_ = false;
    std::optional<bool> serverReadsMarkup_; // known once the server answered
};

} // namespace pebble

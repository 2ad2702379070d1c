#pragma once

#include <cstdint>
#include <functional>

#include <QSystemTrayIcon>

#include "app/owner/OwnerTrayIcon.h"

namespace pebble {

// The program's icon in the notification area, and its balloons.
//
// How balloons are shown depends on the desktop's generation, read once per
// run like the shell version it stands for: 6 where a freedesktop
// notification service is on the session bus (balloons become desktop
// notifications), 5 where only the tray can draw Qt's own balloon, lower where
// no balloon can be shown. The version picks NotifyDataSize and, with it, the
// balloons' route: 504 to the desktop's notifications, 488 as Qt's balloon,
// 88 nowhere.
enum class BalloonRoute { DesktopNotifications, TrayBalloon, None };

class TrayIcon final : public QtTrayArea {
public:
    using ShellVersionProbe = std::function<int()>;

    explicit TrayIcon(Notifier& desktopNotifications, ShellVersionProbe shellMajorVersion = DesktopShellVersion);

    std::int32_t AddTrayIcon() override;
    // The title is cut to 63 characters and the text to 255; a balloon that
    // cannot be shown is dropped without a word.
    void ShowBalloon(int iconKind, std::string_view title, std::string_view text) override;
    // A reminder goes the balloons' route, cut as they are, but stays on the
    // desktop's screen. A list of missed reminders is shown whole there: its
    // last lines are its newest reminders.
    void ShowReminder(std::string_view title, std::string_view text, std::optional<Date> day) override;
    // The balloons' route and cut; "Undo" only where the desktop's
    // notifications show it.
    void ShowUndoable(std::string_view title, std::string_view text) override;
    void RemoveTrayIcon() override;
    void SetTip(std::string_view tip) override;

    bool ShellVersionAtLeast(std::int16_t major) const;
    void ChooseNotifyDataSize();
    std::int32_t NotifyDataSize() const { return notifyDataSize_; }
    BalloonRoute Route() const { return route_; }

    const QSystemTrayIcon& Icon() const { return icon_; }
    QSystemTrayIcon& Icon() override { return icon_; }

    static int DesktopShellVersion();

private:
    // The route chosen, on first use; true when it is desktop notifications.
    bool NotifiesOnTheDesktop();

    Notifier& desktopNotifications_;
    ShellVersionProbe shellMajorVersion_;
    std::int32_t notifyDataSize_ = 0;
    BalloonRoute route_ = BalloonRoute::None; // chosen with the size
    QSystemTrayIcon icon_;
};

} // namespace pebble

/*
 * Shows the program's tray icon and sends balloons along one of three routes: desktop
 * notifications, Qt's tray balloon, or nowhere. The route comes from the desktop generation
 * reported by a probe, DesktopShellVersion by default, and is chosen lazily. Each entry point that
 * needs the route first calls ChooseNotifyDataSize while notifyDataSize_ is still zero, the marker
 * for "not chosen". Titles and texts are cut to the balloon limits before they leave, except the
 * text of a reminder that has no day.
 */
#include "app/shell/TrayIcon.h"

#include <string>

#include "core/shell/BalloonText.h"
#include "app/shell/DesktopNotifications.h"
#include "app/common/ProgramIcon.h"
#include "app/common/QtText.h"

namespace pebble {

namespace {

// The record size of each shell generation, and the route its balloons take.
struct NotifyData {
    // Every record has a nonzero size, so a zero in notifyDataSize_ can only mean no choice has
    // been made yet.
    std::int32_t size;
    BalloonRoute route;
};

constexpr NotifyData fullRecord { 504, BalloonRoute::DesktopNotifications }; // version 6 and later
constexpr NotifyData noGuidRecord { 488, BalloonRoute::TrayBalloon }; // version 5
constexpr NotifyData noBalloonRecord { 88, BalloonRoute::None }; // earlier ones

} // namespace

// The probe is only stored here; it is first called by the first AddTrayIcon or balloon.
TrayIcon::TrayIcon(Notifier& desktopNotifications, ShellVersionProbe shellMajorVersion)
    : desktopNotifications_(desktopNotifications)
    , shellMajorVersion_(std::move(shellMajorVersion))
{
    icon_.setIcon(ProgramIcon());
    icon_.setToolTip(QStringLiteral("pebbleJOURNAL"));
}

int TrayIcon::DesktopShellVersion()
{
    // The notification service is checked first, so a desktop that also has a tray able to draw
    // balloons still counts as 6.
    if (DesktopNotifications::ServiceAvailable())
        return 6;
    if (QSystemTrayIcon::isSystemTrayAvailable() && QSystemTrayIcon::supportsMessages())
        return 5;
    return 4;
}

bool TrayIcon::ShellVersionAtLeast(std::int16_t major) const
{
    // The probe runs on each call, so one choice may call it twice. Example: a probe returning 5
    // fails the test for 6 and passes the one for 5, which picks 488 and TrayBalloon.
    return shellMajorVersion_() >= major;
}

void TrayIcon::ChooseNotifyDataSize()
{
    const NotifyData& chosen = ShellVersionAtLeast(6) ? fullRecord : ShellVersionAtLeast(5) ? noGuidRecord : noBalloonRecord;
    notifyDataSize_ = chosen.size;
    route_ = chosen.route;
}

std::int32_t TrayIcon::AddTrayIcon()
{
    // The route is chosen even where there is no tray, since desktop notifications do not need the
    // icon.
    if (notifyDataSize_ == 0)
        ChooseNotifyDataSize();
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return 0;
    icon_.show();
    // show can fail without any error, so the result is 1 only if the icon actually became
    // visible.
    return icon_.isVisible() ? 1 : 0;
}

void TrayIcon::ShowBalloon(int iconKind, std::string_view title, std::string_view text)
{
    if (notifyDataSize_ == 0)
        ChooseNotifyDataSize();
    // Both parts are cut before the route is picked, so every route receives the same text.
    const std::string shownTitle = CutToCharacters(title, BalloonTitleLimit);
    const std::string shownText = CutToCharacters(text, BalloonTextLimit);
    switch (route_) {
    case BalloonRoute::DesktopNotifications:
        desktopNotifications_.ShowBalloon(iconKind, shownTitle, shownText);
        break;
    case BalloonRoute::TrayBalloon:
        // Only BalloonInfoIcon is given Qt's information icon; every other kind is shown with no
        // icon.
        icon_.showMessage(ToQString(shownTitle), ToQString(NotificationBody(shownText, false)),
            iconKind == BalloonInfoIcon ? QSystemTrayIcon::Information : QSystemTrayIcon::NoIcon);
        break;
    case BalloonRoute::None:
        break;
    }
}

bool TrayIcon::NotifiesOnTheDesktop()
{
    if (notifyDataSize_ == 0)
        ChooseNotifyDataSize();
    return route_ == BalloonRoute::DesktopNotifications;
}

// Reminders and undoable deletions carry their actions only as desktop
// notifications; elsewhere they are plain balloons.
void TrayIcon::ShowReminder(std::string_view title, std::string_view text, std::optional<Date> day)
{
    // The fallback goes through ShowBalloon, which does the cutting itself.
    if (!NotifiesOnTheDesktop()) {
        ShowBalloon(BalloonInfoIcon, title, text);
        return;
    }
    // With a day the text is cut like a balloon's; without one it is passed whole.
    desktopNotifications_.ShowReminder(CutToCharacters(title, BalloonTitleLimit),
        day ? CutToCharacters(text, BalloonTextLimit) : std::string(text), day);
}

void TrayIcon::SetTip(std::string_view tip)
{
    icon_.setToolTip(ToQString(tip));
}

void TrayIcon::ShowUndoable(std::string_view title, std::string_view text)
{
    if (!NotifiesOnTheDesktop()) {
        ShowBalloon(BalloonInfoIcon, title, text);
        return;
    }
    desktopNotifications_.ShowUndoable(
        CutToCharacters(title, BalloonTitleLimit), CutToCharacters(text, BalloonTextLimit));
}

void TrayIcon::RemoveTrayIcon()
{
    icon_.hide();
}

} // namespace pebble

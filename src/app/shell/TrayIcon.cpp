#include "app/shell/TrayIcon.h"

#include <string>

#include "core/shell/BalloonText.h"
#include "app/shell/DesktopNotifications.h"
#include "app/shell/ProgramIcon.h"
#include "app/common/QtText.h"

namespace pebble {

namespace {

constexpr std::int32_t fullNotifyDataSize = 504;
constexpr std::int32_t noGuidNotifyDataSize = 488;
constexpr std::int32_t noBalloonNotifyDataSize = 88;

} // namespace

TrayIcon::TrayIcon(Notifier& desktopNotifications, ShellVersionProbe shellMajorVersion)
    : desktopNotifications_(desktopNotifications)
    , shellMajorVersion_(std::move(shellMajorVersion))
{
    icon_.setIcon(ProgramIcon());
    icon_.setToolTip(QStringLiteral("pebbleJOURNAL"));
}

int TrayIcon::DesktopShellVersion()
{
    if (DesktopNotifications::ServiceAvailable())
        return 6;
    if (QSystemTrayIcon::isSystemTrayAvailable() && QSystemTrayIcon::supportsMessages())
        return 5;
    return 4;
}

bool TrayIcon::ShellVersionAtLeast(std::int16_t major) const
{
    return shellMajorVersion_() >= major;
}

void TrayIcon::ChooseNotifyDataSize()
{
    if (ShellVersionAtLeast(6))
        notifyDataSize_ = fullNotifyDataSize;
    else if (ShellVersionAtLeast(5))
        notifyDataSize_ = noGuidNotifyDataSize;
    else
        notifyDataSize_ = noBalloonNotifyDataSize;
}

std::int32_t TrayIcon::AddTrayIcon()
{
    if (notifyDataSize_ == 0)
        ChooseNotifyDataSize();
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return 0;
    icon_.show();
    return icon_.isVisible() ? 1 : 0;
}

void TrayIcon::ShowBalloon(int iconKind, std::string_view title, std::string_view text)
{
    if (notifyDataSize_ == 0)
        ChooseNotifyDataSize();
    const std::string shownTitle = CutToCharacters(title, BalloonTitleLimit);
    const std::string shownText = CutToCharacters(text, BalloonTextLimit);
    if (notifyDataSize_ == fullNotifyDataSize) {
        desktopNotifications_.ShowBalloon(iconKind, shownTitle, shownText);
    } else if (notifyDataSize_ == noGuidNotifyDataSize) {
        icon_.showMessage(ToQString(shownTitle), ToQString(NotificationBody(shownText, false)),
            iconKind == BalloonInfoIcon ? QSystemTrayIcon::Information : QSystemTrayIcon::NoIcon);
    }
}

void TrayIcon::RemoveTrayIcon()
{
    icon_.hide();
}

} // namespace pebble

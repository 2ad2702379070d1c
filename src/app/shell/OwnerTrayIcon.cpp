/*
 * Finds the Qt icon behind the owner's tray with a dynamic_cast, and where it sits, giving null or
 * an empty rectangle otherwise.
 */
#include "app/shell/OwnerTrayIcon.h"

#include "app/shell/HiddenFrm.h"
#include "app/shell/TrayIcon.h"

namespace pebble {

QSystemTrayIcon* OwnerTrayIcon(HiddenFrm& owner)
{
    auto* tray = dynamic_cast<TrayIcon*>(&owner.Tray());
    return tray != nullptr ? &tray->Icon() : nullptr;
}

QRect OwnerTrayIconPlace(HiddenFrm& owner)
{
    const QSystemTrayIcon* icon = OwnerTrayIcon(owner);
    return icon != nullptr ? icon->geometry() : QRect();
}

} // namespace pebble

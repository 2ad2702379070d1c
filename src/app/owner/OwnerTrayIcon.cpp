/*
 * Finds the Qt icon behind the owner's tray with a dynamic cast; a tray of another kind gives no
 * icon and an empty rectangle.
 */
#include "app/owner/OwnerTrayIcon.h"

#include <QSystemTrayIcon>

#include "app/owner/HiddenFrm.h"

namespace pebble {

QSystemTrayIcon* OwnerTrayIcon(HiddenFrm& owner)
{
    auto* tray = dynamic_cast<QtTrayArea*>(&owner.Tray());
    return tray != nullptr ? &tray->Icon() : nullptr;
}

QRect OwnerTrayIconPlace(HiddenFrm& owner)
{
    const QSystemTrayIcon* icon = OwnerTrayIcon(owner);
    return icon != nullptr ? icon->geometry() : QRect();
}

} // namespace pebble

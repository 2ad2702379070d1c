/*
 * Hooks the owner's tray icon. A single module-wide connection routes the icon's activations to
 * TrayWindowProc, and the icon receives the owner's TaskMenu as its context menu. The stored
 * connection doubles as the "hooked" flag. hookedIcon is a QPointer that becomes null if the icon
 * is destroyed, so unhooking never touches a deleted icon.
 */
#include "app/shell/TrayWindowProc.h"

#include <QCursor>
#include <QPointer>

#include "app/calendar/MainFrm.h"
#include "app/owner/HiddenFrm.h"
#include "app/owner/OwnerTrayIcon.h"
#include "app/shell/TaskMenu.h"
#include "app/shell/WindowActivation.h"

namespace pebble {

namespace {

// Connected while the hook is installed.
QMetaObject::Connection PreviousWindowProc;
// QPointer clears itself when the icon is destroyed, which is why UnhookTrayWindow can test it.
QPointer<QSystemTrayIcon> hookedIcon;

} // namespace

void HookTrayWindow(HiddenFrm& window)
{
    QSystemTrayIcon* icon = OwnerTrayIcon(window);
    if (icon == nullptr)
        return;
    // Dropping any earlier connection first means hooking twice still leaves one connection, so a
    // click is not handled twice.
    QObject::disconnect(PreviousWindowProc);
    PreviousWindowProc = QObject::connect(icon, &QSystemTrayIcon::activated, &window,
        [&window](QSystemTrayIcon::ActivationReason reason) { TrayWindowProc(window, reason); });
    icon->setContextMenu(&TaskMenu::Of(window));
    hookedIcon = icon;
}

void HookTrayWindowWhenIconAdded(HiddenFrm& window)
{
    // The window is the context of both connections, so they end with it.
    QObject::connect(&window, &HiddenFrm::TrayIconAdded, &window, [&window] { HookTrayWindow(window); });
    QObject::connect(&window, &HiddenFrm::TrayIconRemoved, &window, [] { UnhookTrayWindow(); });
}

void UnhookTrayWindow()
{
    // A default-constructed Connection tests false, so this returns when nothing is hooked.
    if (!PreviousWindowProc)
        return;
    QObject::disconnect(PreviousWindowProc);
    // Cleared so that TrayWindowHooked reports false afterwards.
    PreviousWindowProc = {};
    if (hookedIcon != nullptr)
        hookedIcon->setContextMenu(nullptr);
    hookedIcon = nullptr;
}

bool TrayWindowHooked()
{
    return static_cast<bool>(PreviousWindowProc);
}

void TrayWindowProc(HiddenFrm& window, QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        ShowWithFocus(LoadMainFrmOnToday(window));
        break;
    case QSystemTrayIcon::Context: {
        TaskMenu& menu = TaskMenu::Of(window);
        if (!menu.isVisible())
            menu.popup(QCursor::pos());
        break;
    }
    default:
        break;
    }
}

} // namespace pebble

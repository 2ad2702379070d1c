#pragma once

#include <QSystemTrayIcon>

namespace pebble {

class HiddenFrm;

// Puts TrayWindowProc between the owner's tray icon and its clicks, and gives
// the icon the owner's TaskMenu: StatusNotifierItem hosts show the menu from
// its export, XEmbed trays have Qt pop it up. An owner without a Qt tray icon
// has nothing to hook.
void HookTrayWindow(HiddenFrm& window);
// Has the owner hook its tray window once its Form_Load added the icon, and
// unhook it at the end of every CloseDown.
void HookTrayWindowWhenIconAdded(HiddenFrm& window);
// Takes TrayWindowProc and the menu off the icon again; harmless when nothing
// is hooked.
void UnhookTrayWindow();
bool TrayWindowHooked();

// A left click (Trigger) shows the calendar, loading it first if needed, and
// brings it to the front; a right click (Context) pops up TaskMenu at the
// pointer unless it is up already. Double clicks, middle clicks and the like
// do nothing.
void TrayWindowProc(HiddenFrm& window, QSystemTrayIcon::ActivationReason reason);

} // namespace pebble

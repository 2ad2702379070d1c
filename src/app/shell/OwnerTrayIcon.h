#pragma once

#include <QRect>

class QSystemTrayIcon;

namespace pebble {

class HiddenFrm;

// The Qt icon behind the owner's tray: what reports the clicks and knows
// where the icon sits. Nothing when the owner was given a tray of another
// kind, as tests give it.
QSystemTrayIcon* OwnerTrayIcon(HiddenFrm& owner);

// Where that icon is on the screen; an empty rectangle when it is not known.
QRect OwnerTrayIconPlace(HiddenFrm& owner);

} // namespace pebble

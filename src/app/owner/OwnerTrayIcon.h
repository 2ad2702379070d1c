#pragma once

#include <QRect>

#include "core/shell/TrayArea.h"

class QSystemTrayIcon;

namespace pebble {

class HiddenFrm;

// A tray area shown by a Qt icon, as the program's own is.
class QtTrayArea : public TrayArea {
public:
    virtual QSystemTrayIcon& Icon() = 0;
};

// The Qt icon behind the owner's tray: what reports the clicks and knows
// where the icon sits. Nothing when the owner was given a tray of another
// kind, as tests give it.
QSystemTrayIcon* OwnerTrayIcon(HiddenFrm& owner);

// Where that icon is on the screen; an empty rectangle when it is not known.
QRect OwnerTrayIconPlace(HiddenFrm& owner);

} // namespace pebble

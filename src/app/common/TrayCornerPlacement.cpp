/*
 * Places a window by the system tray: the gaps its designed frame left to the design screen's
 * right and bottom edges are kept from the available area's corner nearest the tray icon.
 * PlaceByTrayCorner picks the screen, turns the twips design into pixels and moves the window.
 */
#include "app/common/TrayCornerPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "app/common/OnScreenPlacement.h"
#include "app/common/Twips.h"

namespace pebble {

QRect TrayCornerPlacement(const QRect& designed, const QSize& frame, const QRect& available, const QRect& trayIcon)
{
    // A designed frame at left 840, width 180 pixels leaves 1024 - 1020 = 4 pixels on its right.
    const int gapRight = DesignScreenSize.width() - (designed.left() + designed.width());
    const int gapBottom = DesignScreenSize.height() - (designed.top() + designed.height());
    // An empty icon leaves both false, so the bottom right corner is used.
    const bool trayLeft = !trayIcon.isEmpty() && trayIcon.center().x() < available.center().x();
    const bool trayTop = !trayIcon.isEmpty() && trayIcon.center().y() < available.center().y();

    const int left = trayLeft ? available.left() + gapRight : available.left() + available.width() - gapRight - frame.width();
    const int top = trayTop ? available.top() + gapBottom : available.top() + available.height() - gapBottom - frame.height();
    const QRect placed(QPoint(left, top), frame);
    return { WhollyInside(placed, available), frame };
}

void PlaceByTrayCorner(QWidget& window, const QRect& designedTwips, const QRect& trayIcon)
{
    // The icon's screen, else the primary one; with neither, the window stays where it is.
    const QScreen* screen = trayIcon.isEmpty() ? nullptr : QGuiApplication::screenAt(trayIcon.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect designed = PixelRect(designedTwips.left(), designedTwips.top(), designedTwips.width(), designedTwips.height());
    window.move(TrayCornerPlacement(designed, window.frameGeometry().size(), screen->availableGeometry(), trayIcon).topLeft());
}

} // namespace pebble

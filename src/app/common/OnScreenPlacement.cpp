#include "app/common/OnScreenPlacement.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "app/common/Twips.h"

namespace pebble {

QPoint WhollyInside(const QRect& frame, const QRect& area)
{
    const int left = std::max(std::min(frame.left(), area.right() + 1 - frame.width()), area.left());
    const int top = std::max(std::min(frame.top(), area.bottom() + 1 - frame.height()), area.top());
    return { left, top };
}

void PlaceOnScreen(QWidget& window, int leftTwips, int topTwips)
{
    const QWidget* parent = window.parentWidget();
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame's margins are known only once the window exists, and then
    // only where the platform says them before the window is shown.
    window.winId();
    const QSize frameSize = window.size().grownBy(window.windowHandle()->frameMargins());
    const QRect designed(screen->geometry().topLeft() + PixelPoint(leftTwips, topTwips), frameSize);
    window.move(WhollyInside(designed, screen->availableGeometry()));
}

} // namespace pebble

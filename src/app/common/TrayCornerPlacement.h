#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace pebble {

// The screen the windows were designed on, with the tray in its bottom right
// corner.
inline constexpr QSize DesignScreenSize { 1024, 768 };

// Where a frame of size `frame` goes for a window designed at `designed`
// (pixels on the design screen) that belongs by the tray. The corner of
// `available` nearest `trayIcon` stands in for the design screen's bottom
// right corner, and the frame's matching corner keeps its designed distance
// from it, mirrored when the tray is at the top or on the left. An empty
// `trayIcon` (its place unknown) means the bottom right corner. The result
// lies wholly inside `available`; a frame larger than the area keeps to its
// top or left edge.
QRect TrayCornerPlacement(const QRect& designed, const QSize& frame, const QRect& available, const QRect& trayIcon);

// Moves `window`, at its present size, to that place in the available area
// of the screen that shows the tray icon (the primary screen when the icon's
// place is unknown). `designedTwips` is its designed frame in twips.
void PlaceByTrayCorner(QWidget& window, const QRect& designedTwips, const QRect& trayIcon);

} // namespace pebble

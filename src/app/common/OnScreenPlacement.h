#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace pebble {

// The top-left corner that puts `frame` wholly inside `area`, moved from
// where it is only as far as needed. A frame larger than the area keeps to
// the area's top or left edge, so the title bar stays within reach.
QPoint WhollyInside(const QRect& frame, const QRect& area);

// Moves a window to its designed place, given in twips from the top-left
// corner of the screen it opens on (its parent's screen, else the primary
// screen), then only as far as needed to be wholly on that screen's
// available area.
void PlaceOnScreen(QWidget& window, int leftTwips, int topTwips);

} // namespace pebble

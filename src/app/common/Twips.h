#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace pebble {

// Window places and sizes are designed in twips: 1440 to the inch, 15 to a
// logical pixel at 96 dpi. Qt's high-DPI scaling takes logical pixels on from there.
inline constexpr int TwipsPerPixel = 15;

constexpr int Pixels(int twips) { return twips / TwipsPerPixel; }
constexpr int Twips(int pixels) { return pixels * TwipsPerPixel; }

inline QPoint PixelPoint(int leftTwips, int topTwips) { return { Pixels(leftTwips), Pixels(topTwips) }; }
inline QSize PixelSize(int widthTwips, int heightTwips) { return { Pixels(widthTwips), Pixels(heightTwips) }; }
inline QRect PixelRect(int leftTwips, int topTwips, int widthTwips, int heightTwips)
{
    return { PixelPoint(leftTwips, topTwips), PixelSize(widthTwips, heightTwips) };
}

} // namespace pebble

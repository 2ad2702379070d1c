#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/common/OnScreenPlacement.h"

namespace pebble {
namespace {

TEST(OnScreenPlacement, MovesAFrameOnlyAsFarAsItsAreaNeeds)
{
    const QRect area(0, 0, 1024, 738); // a 1024 x 768 screen above a 30-pixel panel
    struct Case {
        QRect frame;
        QPoint topLeft;
    };
    const Case cases[] = {
        { { 488, 410, 351, 325 }, { 488, 410 } },  // inside: stays
        { { 488, 500, 351, 325 }, { 488, 413 } },  // over the panel: up to its edge
        { { 900, 410, 351, 325 }, { 673, 410 } },  // past the right edge: left
        { { -20, -5, 351, 325 }, { 0, 0 } },       // above and left of the screen
        { { 300, 100, 1100, 800 }, { 0, 0 } },     // larger than the area: its top-left corner
    };
    for (const Case& c : cases)
        EXPECT_EQ(WhollyInside(c.frame, area), c.topLeft) << c.frame.x() << "," << c.frame.y();
    EXPECT_EQ(WhollyInside({ 1900, 900, 300, 200 }, { 1280, 24, 1920, 1056 }), QPoint(1900, 880));
}

TEST(OnScreenPlacement, PlacesAWindowWhollyOnItsScreen)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.resize(300, 200);
    PlaceOnScreen(window, 15 * (available.width() - 100), 15 * 10);
    window.show();
    EXPECT_TRUE(available.contains(window.frameGeometry()));
    EXPECT_EQ(window.frameGeometry().right(), available.right());
    EXPECT_EQ(window.frameGeometry().top(), QGuiApplication::primaryScreen()->geometry().top() + 10);
}

} // namespace
} // namespace pebble

/*
 * Runs TrayCornerPlacement over a table of free areas and tray icon positions, expecting the
 * returned frame to keep its size and the designed calendar's distances from the corner nearest
 * the tray. The calendar sits 4 pixels in from the side and 52 pixels in from the top or bottom.
 */
#include "app/common/TrayCornerPlacement.h"

#include <ostream>

#include <gtest/gtest.h>

namespace pebble {
namespace {

// The calendar as designed: its frame's right edge 4 pixels from the design
// screen's right edge and its bottom edge 52 pixels above the screen's bottom.
const QRect designedCalendar(840, 488, 180, 228);

struct PlacementCase {
    const char* name;
    QSize frame;
    QRect available;
    QRect trayIcon;
    QPoint expectedTopLeft;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const PlacementCase& c)
{
    return out << c.name;
}

class TrayCornerPlacementTest : public ::testing::TestWithParam<PlacementCase> { };

TEST_P(TrayCornerPlacementTest, KeepsTheDesignedDistanceFromTheCornerNearestTheTray)
{
    const PlacementCase& c = GetParam();
    EXPECT_EQ(TrayCornerPlacement(designedCalendar, c.frame, c.available, c.trayIcon),
        QRect(c.expectedTopLeft, c.frame));
}

// For example, bottom right on 1280 x 776 gives 1280 - 4 - 180 = 1096 and 776 - 52 - 228 = 496. A
// top tray mirrors this to 24 + 52 = 76 down. On a 200-pixel area 200 - 52 - 228 is negative, so
// the top is held at 0. The lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(Trays, TrayCornerPlacementTest,
    ::testing::Values(
        PlacementCase { "UnknownMeansBottomRight", { 180, 228 }, { 0, 0, 1280, 800 }, {}, { 1096, 520 } },
        PlacementCase { "BottomRightAbovePanel", { 180, 228 }, { 0, 0, 1280, 776 }, { 1250, 780, 16, 16 }, { 1096, 496 } },
        PlacementCase { "FrameOfAWindowManager", { 184, 252 }, { 0, 0, 1280, 776 }, { 1250, 780, 16, 16 }, { 1092, 472 } },
        PlacementCase { "TopLeft", { 180, 228 }, { 0, 24, 1280, 776 }, { 5, 4, 16, 16 }, { 4, 76 } },
        PlacementCase { "TopRight", { 180, 228 }, { 0, 24, 1280, 776 }, { 1260, 4, 16, 16 }, { 1096, 76 } },
        PlacementCase { "BottomLeft", { 180, 228 }, { 0, 0, 1280, 776 }, { 5, 780, 16, 16 }, { 4, 496 } },
        PlacementCase { "LeftPanel", { 180, 228 }, { 40, 0, 1240, 800 }, { 10, 770, 16, 16 }, { 44, 520 } },
        PlacementCase { "SecondScreen", { 180, 228 }, { 1280, 0, 1920, 1080 }, { 3150, 1085, 16, 16 }, { 3016, 800 } },
        PlacementCase { "ScreenTooShortKeepsTheTop", { 180, 228 }, { 0, 0, 320, 200 }, {}, { 136, 0 } },
        PlacementCase { "ScreenTooNarrowKeepsTheLeft", { 180, 228 }, { 0, 0, 150, 600 }, {}, { 0, 320 } }),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace pebble

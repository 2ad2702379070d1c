#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/common/Date.h"

namespace pebble {

// The month grid: cell i stands in column i mod 7 and row i div 7. Six blank
// cells before day 1 and 31 days need 37 cells, so the sixth row has two.
inline constexpr int GridCellCount = 37;
inline constexpr int GridColumnCount = 7;

// The calendar window's height and top, in twips, when the month uses the
// sixth row. Without it the window loses one button height at the top, so
// its bottom edge stays where it was.
inline constexpr int GridWindowHeight = 3420;
inline constexpr int GridWindowTop = 7320;
inline constexpr int GridButtonHeight = 300;

struct GridCellText {
    std::string Caption;     // two characters: " 7", "10"
    std::string ToolTipText; // how far the day lies from today

    friend bool operator==(const GridCellText&, const GridCellText&) = default;
};

struct GridCell {
    bool Visible = false;
    bool Default = false; // today's cell, drawn as the window's default button
    // Set for the cells that show a day. A hidden cell keeps whatever caption
    // and tooltip its button had, so there is nothing to apply.
    std::optional<GridCellText> Text;

    friend bool operator==(const GridCell&, const GridCell&) = default;
};

using GridVisibility = std::array<bool, GridCellCount>;

// Everything the calendar window shows of one month.
struct MonthLayout {
    std::array<std::string, GridColumnCount> HeaderLetters;
    std::array<GridCell, GridCellCount> Cells;
    int Height = 0; // twips
    int Top = 0;    // twips

    GridVisibility Visibility() const;

    friend bool operator==(const MonthLayout&, const MonthLayout&) = default;
};

// Lays out the month of currentDate; only its year and month matter. Weeks
// start on Sunday when startOfWeek is 1 and on Monday for any other value.
// `now` decides the today mark and the tooltips.
MonthLayout ComputeMonthLayout(Date currentDate, std::int32_t startOfWeek, Date now);

} // namespace pebble

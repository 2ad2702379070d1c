#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/common/Date.h"
#include "core/state/JournalState.h"

namespace pebble {

// Places in the long view, in twips. Every row has a day button over its day
// label at the left, and the day's appointments beneath, indented.
inline constexpr int LongViewRowCount = 7;
inline constexpr int LongViewFirstTop = 700;
inline constexpr int DayButtLeft = 120;
inline constexpr int DayButtHeight = 375;
inline constexpr int AppLabelLeft = 320;
inline constexpr int AppLabelWidth = 6400;

struct LongViewRow {
    Date Day;                 // the first row's date plus the row's index in days
    std::string Caption;      // "dddd, d mmmm yyyy", for the day label and the button
    std::string ToolTipText;  // how far the day lies from today
    bool Default = false;     // today's row: the window's default button
    int Top = 0;              // of the day label and the button
    std::string Appointments; // the day's agenda
    int AppointmentsTop = 0;
    int AppointmentsHeight = 0;

    friend bool operator==(const LongViewRow&, const LongViewRow&) = default;
};

struct LongViewLayout {
    // The rows shown, from the first; every row after them is hidden.
    std::vector<LongViewRow> Rows;
};

// The height, in twips, that a row's appointment label takes for a text
// wrapped at AppLabelWidth. Only the window can measure it.
using AppointmentsHeight = std::function<int(int row, const std::string& text)>;

// Lays out up to seven days from CurrentDate. A row whose appointments would
// end below innerHeight is hidden with every row after it; one that ends
// exactly there still fits. `now` decides today's row and the tooltips.
LongViewLayout LayoutDays(const JournalState& state, Date now, int innerHeight, const AppointmentsHeight& measure);

} // namespace pebble

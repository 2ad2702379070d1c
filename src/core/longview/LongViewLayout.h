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
    std::string Appointments; // the day's agenda as shown: its first lines and "+N more" when cut
    std::string AllAppointments; // the whole agenda, whether cut or not
    int MoreAppointments = 0;    // the N of "+N more": how many lines the cut left out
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

// Lays out the seven days from CurrentDate within innerHeight; a row that
// ends exactly there still fits. When the days' appointments need more room,
// the busiest days are cut alike: each shows at most as many lines as lets
// all seven fit, its last line saying "+N more" for the ones it leaves out.
// Only a window too low for seven one-line rows hides rows, from the first
// that does not fit to the last. `now` decides today's row and the tooltips.
LongViewLayout LayoutDays(const JournalState& state, Date now, int innerHeight, const AppointmentsHeight& measure);

// The inner height that seven rows of one line each take, lines being
// lineHeight twips high: the least the window needs to show every day.
int InnerHeightForOneLineRows(int lineHeight);

} // namespace pebble

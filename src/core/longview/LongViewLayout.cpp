/*
 * Lays out the long view's seven day rows from the current date. Each row gets its caption,
 * tooltip and whole agenda, split into CR LF lines. PlaceRows stacks the rows from the top with
 * fixed gaps, cutting each agenda to its line cap and asking the window's callback for the label's
 * height. LayoutDays searches for the largest common cap that fits, gives spare lines to the
 * earliest cut rows, and drops the rows that end below the inner height.
 */
#include "core/longview/LongViewLayout.h"

#include <algorithm>

#include "core/calendar/RelativeDayText.h"
#include "core/common/DateText.h"
#include "core/store/DayAgenda.h"

namespace pebble {

namespace {

constexpr int GapBelowButton = 100;
constexpr int GapBelowAppointments = 300;
constexpr const char* LineBreak = "\r\n";

// Splits at every CR LF. A text with no break, an empty agenda included, gives one line, so every
// row has at least one line.
std::vector<std::string> AgendaLines(const std::string& agenda)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = agenda.find(LineBreak, start)) != std::string::npos; start = end + 2)
        lines.push_back(agenda.substr(start, end - start));
    lines.push_back(agenda.substr(start));
    return lines;
}

// The day's lines as shown when a row holds at most `cap` of them.
void CutToLines(LongViewRow& row, const std::vector<std::string>& lines, std::size_t cap)
{
    if (lines.size() <= cap) {
        row.Appointments = row.AllAppointments;
        row.MoreAppointments = 0;
        return;
    }
    // For example, with cap 3 and five lines, two lines are kept and a third reads "+3 more". With
    // cap 1 no line is kept, only "+5 more".
    row.Appointments.clear();
    for (std::size_t i = 0; i + 1 < cap; ++i)
        row.Appointments += lines[i] + LineBreak;
    row.MoreAppointments = static_cast<int>(lines.size() - (cap - 1));
    row.Appointments += "+" + std::to_string(row.MoreAppointments) + " more";
}

// Places the rows from the top, row r with at most caps[r] lines; the bottom
// of the last row's appointments.
int PlaceRows(std::vector<LongViewRow>& rows, const std::vector<std::vector<std::string>>& lines,
    const std::vector<std::size_t>& caps, const AppointmentsHeight& measure)
{
    int top = LongViewFirstTop;
    int bottom = top;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        LongViewRow& row = rows[r];
        CutToLines(row, lines[r], caps[r]);
        row.Top = top;
        row.AppointmentsTop = top + DayButtHeight + GapBelowButton;
        row.AppointmentsHeight = measure(static_cast<int>(r), row.Appointments);
        bottom = row.AppointmentsTop + row.AppointmentsHeight;
        top = bottom + GapBelowAppointments;
    }
    return bottom;
}

} // namespace

LongViewLayout LayoutDays(const JournalState& state, Date now, int innerHeight, const AppointmentsHeight& measure)
{
    std::vector<LongViewRow> rows(LongViewRowCount);
    std::vector<std::vector<std::string>> lines(LongViewRowCount);
    std::size_t mostLines = 1;
    for (int r = 0; r < LongViewRowCount; ++r) {
        LongViewRow& row = rows[r];
        row.Day = state.CurrentDate.AddDays(r);
        row.Caption = LongDateText(row.Day);
        row.ToolTipText = RelativeDayText(row.Day, now);
        row.Default = SameDay(row.Day, now);
        row.AllAppointments = DayAppointmentsText(state, row.Day);
        lines[r] = AgendaLines(row.AllAppointments);
        mostLines = std::max(mostLines, lines[r].size());
    }

    // The most lines every row may show so that all seven fit, found by
    // halving, as more lines never take less room; then the earliest rows
    // take one line more each while there is room.
    std::vector<std::size_t> caps(LongViewRowCount, mostLines);
    // Each try places every row again and overwrites the rows' texts and heights, so the final
    // caps must be placed once more after the search.
    const auto fits = [&] { return PlaceRows(rows, lines, caps, measure) <= innerHeight; };
    if (!fits()) {
        std::size_t fitting = 0;
        std::size_t tooMany = mostLines;
        // Caps of `tooMany` do not fit, and `fitting` is the largest cap known to fit, with 0 as
        // the floor. For example, mostLines 8 tries 4, then 6 or 2, until the two values are one
        // apart.
        while (tooMany - fitting > 1) {
            const std::size_t middle = fitting + (tooMany - fitting) / 2;
            caps.assign(LongViewRowCount, middle);
            (fits() ? fitting : tooMany) = middle;
        }
        // When not even one line each fits, every row still gets one line, and the rows that
        // overflow are dropped below.
        caps.assign(LongViewRowCount, std::max<std::size_t>(fitting, 1));
        // Rows are raised one at a time from the first, and a raise is undone when the rows no
        // longer fit. A row that already shows all its lines is skipped.
        for (std::size_t r = 0; fitting > 0 && r < caps.size(); ++r) {
            if (lines[r].size() <= caps[r])
                continue;
            ++caps[r];
            if (!fits())
                --caps[r];
        }
        PlaceRows(rows, lines, caps, measure);
    }

    LongViewLayout layout;
    for (LongViewRow& row : rows) {
        // Stopping at the first row that overflows also drops every row after it, so the hidden
        // rows are always the last ones.
        if (row.AppointmentsTop + row.AppointmentsHeight > innerHeight)
            break;
        layout.Rows.push_back(std::move(row));
    }
    return layout;
}

int InnerHeightForOneLineRows(int lineHeight)
{
    // For example, lineHeight 200 gives 700 + 7 × (375 + 100 + 200) + 6 × 300 = 7225.
    return LongViewFirstTop + LongViewRowCount * (DayButtHeight + GapBelowButton + lineHeight)
        + (LongViewRowCount - 1) * GapBelowAppointments;
}

} // namespace pebble

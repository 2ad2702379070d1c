#include "core/longview/LongViewLayout.h"

#include "core/calendar/RelativeDayText.h"
#include "core/common/DateText.h"
#include "core/store/DayAgenda.h"

namespace pebble {

namespace {

constexpr int GapBelowButton = 100;
constexpr int GapBelowAppointments = 300;

} // namespace

LongViewLayout LayoutDays(const JournalState& state, Date now, int innerHeight, const AppointmentsHeight& measure)
{
    LongViewLayout layout;
    int top = LongViewFirstTop;
    for (int r = 0; r < LongViewRowCount; ++r) {
        LongViewRow row;
        row.Day = state.CurrentDate.AddDays(r);
        row.Caption = LongDateText(row.Day);
        row.ToolTipText = RelativeDayText(row.Day, now);
        row.Default = SameDay(row.Day, now);
        row.Top = top;
        row.Appointments = DayAppointmentsText(state, row.Day);
        row.AppointmentsTop = top + DayButtHeight + GapBelowButton;
        row.AppointmentsHeight = measure(r, row.Appointments);
        if (row.AppointmentsTop + row.AppointmentsHeight > innerHeight)
            break;
        top = row.AppointmentsTop + row.AppointmentsHeight + GapBelowAppointments;
        layout.Rows.push_back(std::move(row));
    }
    return layout;
}

} // namespace pebble

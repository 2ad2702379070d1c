#include "app/shell/Main.h"

#include "core/common/DateText.h"
#include "core/store/DayAgenda.h"

namespace pebble {

void Main(JournalState& state, HiddenFrm& hiddenFrm, Notifier& notifier, const Clock& clock)
{
    state.AppointmentCount = 0;
    hiddenFrm.Load();
    if (hiddenFrm.IsUnloaded())
        return;
    // One reading of the clock, so that at midnight the title and the agenda
    // still name the same day.
    const Date now = clock.Now();
    notifier.ShowBalloon(BalloonInfoIcon, LongDateText(now), DayAppointmentsText(state, now));
    if (hiddenFrm.Reminders().StartHintDue()) {
        notifier.ShowBalloon(BalloonInfoIcon, StartHintTitle, StartHintText);
        hiddenFrm.Reminders().StartHintTold();
    }
    state.MinuteGap = 1;
}

} // namespace pebble

#pragma once

#include <QObject>
#include <QString>

#include "core/common/Date.h"

namespace pebble {

class DesktopNotifications;
class HiddenFrm;

// What the user answers on a reminder notification: the calendar opened on
// its appointment's day, or the same reminder again some minutes later. A
// snooze is kept with the reminders' state, never in the appointment or the
// data files. Answers that come after Quit are dropped.
// A reminder with actions counts as unanswered in that state from the moment
// it is on the desktop until it is answered or taken off the screen; at the
// end of the run (CloseDown) the program closes the ones still there, whose
// answers would reach no one, and the next start lists them as missed. A
// crash closes nothing, but the state lists them all the same.
class ReminderActions final : public QObject {
public:
    ReminderActions(DesktopNotifications& notifications, HiddenFrm& owner);
};

// Shows the calendar on `day`'s month and brings it to the front. A desktop
// that prevents focus stealing lets it through with the activation token the
// notification server gave; without one, as a tray click does.
void OpenCalendarOnDay(HiddenFrm& owner, Date day, const QString& activationToken);

} // namespace pebble

#include "app/shell/ReminderActions.h"

#include <string>

#include "app/calendar/MainFrm.h"
#include "app/owner/HiddenFrm.h"
#include "app/shell/DesktopNotifications.h"
#include "app/shell/WindowActivation.h"

namespace pebble {

ReminderActions::ReminderActions(DesktopNotifications& notifications, HiddenFrm& owner)
{
    connect(&notifications, &DesktopNotifications::ReminderOpened, this, [&owner](const SentReminder& reminder) {
        if (owner.Reminders().Running())
            OpenCalendarOnDay(owner, reminder.day, reminder.activationToken);
    });
    connect(&notifications, &DesktopNotifications::ReminderSnoozed, this,
        [&owner](const SentReminder& reminder, int minutes) {
            if (owner.Reminders().Running())
                owner.Reminders().Snooze(
                    DueReminder { {}, reminder.day, reminder.title, reminder.text }, owner.Time().Now(), minutes);
        });
}

void OpenCalendarOnDay(HiddenFrm& owner, Date day, const QString& activationToken)
{
    MainFrm& calendar = LoadMainFrm(owner);
    calendar.GoToDay(day);
    // The server's token is a Wayland activation token or, on X11, a startup id.
    const std::string token = activationToken.toStdString();
    ShowWithFocus(calendar, { token, token });
}

} // namespace pebble

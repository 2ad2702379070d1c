#include "app/shell/ReminderActions.h"

#include <QGuiApplication>

#include "app/calendar/MainFrm.h"
#include "app/owner/HiddenFrm.h"
#include "app/shell/DesktopNotifications.h"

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
    // Qt's Wayland activation takes the token from the environment, once.
    if (!activationToken.isEmpty() && QGuiApplication::platformName() == QStringLiteral("wayland"))
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    calendar.show();
    calendar.raise();
    calendar.activateWindow();
}

} // namespace pebble

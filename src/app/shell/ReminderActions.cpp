#include "app/shell/ReminderActions.h"

#include <string>

#include "app/calendar/MainFrm.h"
#include "app/owner/HiddenFrm.h"
#include "app/shell/DesktopNotifications.h"
#include "app/shell/WindowActivation.h"
#include "core/reminders/ReminderMinutes.h"

namespace pebble {

namespace {

DueReminder SentNow(HiddenFrm& owner, const SentReminder& reminder)
{
    return { MinuteOf(owner.Time().Now()), reminder.day, reminder.title, reminder.text };
}

} // namespace

ReminderActions::ReminderActions(DesktopNotifications& notifications, HiddenFrm& owner)
{
    // Kept even once the run is ending: a reminder whose id came after the
    // end was closed unanswered.
    connect(&notifications, &DesktopNotifications::ReminderSent, this,
        [&owner](const SentReminder& reminder) { owner.Reminders().Sent(SentNow(owner, reminder)); });
    connect(&notifications, &DesktopNotifications::ReminderClosed, this,
        [&owner](const SentReminder& reminder) { owner.Reminders().Answered(SentNow(owner, reminder)); });
    connect(&notifications, &DesktopNotifications::ReminderOpened, this, [&owner](const SentReminder& reminder) {
        if (!owner.Reminders().Running())
            return;
        owner.Reminders().Answered(SentNow(owner, reminder));
        OpenCalendarOnDay(owner, reminder.day, reminder.activationToken);
    });
    connect(&notifications, &DesktopNotifications::ReminderSnoozed, this,
        [&owner](const SentReminder& reminder, int minutes) {
            if (!owner.Reminders().Running())
                return;
            owner.Reminders().Answered(SentNow(owner, reminder));
            owner.Reminders().Snooze(SentNow(owner, reminder), owner.Time().Now(), minutes);
        });
    // Every CloseDown; the first ends the reminders.
    connect(&owner, &HiddenFrm::TrayIconRemoved, &notifications, &DesktopNotifications::CloseReminders);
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

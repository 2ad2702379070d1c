#pragma once

#include <QMenu>

namespace pebble {

class HiddenFrm;

// The tray's menu, a menu of the owner window: "Quit", a separator,
// "About/Help", "Find an Appointment", "Delete an Appointment", "Import an
// iCalendar File…", "Options", a separator, "Add an Appointment", "Long
// View", "Calendar" and "Today's Appointments".
class TaskMenu final : public QMenu {
    Q_OBJECT

public:
    // The owner's menu, made at its first use; it lives as long as the owner.
    static TaskMenu& Of(HiddenFrm& owner);
    // Pops the owner's menu up where a window asks for it from the keyboard.
    static void ServeWindows(HiddenFrm& owner);

    // Closes the calendar, closes down, then unloads the owner from the event
    // loop, which closes down once more.
    void QuitMenu_Click();
    void AboutMenu_Click();
    void FindMenu_Click();
    void DeleteMenu_Click();
    void ImportMenu_Click();
    // A calendar on the screen goes back to today at the dialog's OK, so
    // that it shows the new first day of the week.
    void OptMenu_Click();
    // The add dialog for today, unless one is open already; a calendar on
    // the screen marks the day afterwards.
    void AddMenu_Click();
    void LongViewMenu_Click();
    // Shows the calendar, or only gives it the focus when it is showing.
    void CalendarMenu_Click();
    // Today's appointments in a balloon, as at start-up.
    void TodayMenu_Click();

private:
    explicit TaskMenu(HiddenFrm& owner);

    HiddenFrm& owner_;
};

} // namespace pebble

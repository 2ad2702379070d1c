/*
 * Builds the owner window's tray menu and turns each entry into a call on that owner: a dialog,
 * the calendar, a balloon or the shutdown. Of looks for the menu among the owner's direct children
 * and makes it only when none is there, so the menu itself records that it exists, and it is
 * destroyed with the owner. ServeWindows lets other windows call up the same menu through the
 * owner's TaskMenuWanted signal. Handlers reach the calendar only through LoadedMainFrm, and use
 * it only when one is loaded.
 */
#include "app/shell/TaskMenu.h"

#include <QApplication>

#include "app/calendar/MainFrm.h"
#include "app/dialogs/AboutFrm.h"
#include "app/dialogs/OptionsFrm.h"
#include "app/editing/AddFrm.h"
#include "app/editing/DeleteFrm.h"
#include "app/find/FindFrm.h"
#include "app/longview/LongView.h"
#include "app/owner/HiddenFrm.h"
#include "core/common/DateText.h"
#include "core/store/DayAgenda.h"

namespace pebble {

// The owner is the parent, which is what lets Of find this menu again with findChild.
TaskMenu::TaskMenu(HiddenFrm& owner)
    : QMenu(&owner)
    , owner_(owner)
{
    // Each entry has a letter of its own, so one key chooses it.
    addAction(QStringLiteral("&Quit"), this, &TaskMenu::QuitMenu_Click);
    addSeparator();
    addAction(QStringLiteral("&About/Help"), this, &TaskMenu::AboutMenu_Click);
    addAction(QStringLiteral("&Find an Appointment"), this, &TaskMenu::FindMenu_Click);
    addAction(QStringLiteral("&Delete an Appointment"), this, &TaskMenu::DeleteMenu_Click);
    addAction(QStringLiteral("&Import an iCalendar File\u2026"), this, &TaskMenu::ImportMenu_Click);
    addAction(QStringLiteral("&Options"), this, &TaskMenu::OptMenu_Click);
    addSeparator();
    addAction(QStringLiteral("Add a&n Appointment"), this, &TaskMenu::AddMenu_Click);
    addAction(QStringLiteral("&Long View"), this, &TaskMenu::LongViewMenu_Click);
    addAction(QStringLiteral("&Calendar"), this, &TaskMenu::CalendarMenu_Click);
    addAction(QStringLiteral("&Today's Appointments"), this, &TaskMenu::TodayMenu_Click);
}

void TaskMenu::ServeWindows(HiddenFrm& owner)
{
    // The owner is also the connection's context, so the connection ends when the owner goes. The
    // visibility check keeps an open menu from being moved or popped up twice.
    QObject::connect(&owner, &HiddenFrm::TaskMenuWanted, &owner, [&owner](const QPoint& at) {
        TaskMenu& menu = Of(owner);
        if (!menu.isVisible())
            menu.popup(at);
    });
}

TaskMenu& TaskMenu::Of(HiddenFrm& owner)
{
    // An empty name matches any TaskMenu; only direct children are searched, which is where the
    // constructor puts it.
    if (auto* menu = owner.findChild<TaskMenu*>(QString(), Qt::FindDirectChildrenOnly))
        return *menu;
    return *new TaskMenu(owner);
}

void TaskMenu::QuitMenu_Click()
{
    UnloadMainFrm();
    owner_.CloseDown();
    // Queued, so the owner closes only after this click has returned to the event loop.
    QMetaObject::invokeMethod(&owner_, [&owner = owner_] { owner.close(); }, Qt::QueuedConnection);
}

void TaskMenu::AboutMenu_Click()
{
    ShowAboutFrm(owner_);
}

void TaskMenu::FindMenu_Click()
{
    ShowFindFrm(owner_);
}

void TaskMenu::DeleteMenu_Click()
{
    ShowDeleteFrm(owner_);
}

void TaskMenu::ImportMenu_Click()
{
    ChooseFileToImport(owner_, nullptr);
}

void TaskMenu::OptMenu_Click()
{
    // LoadedMainFrm gives null when no calendar is loaded, so this runs only for a calendar that
    // exists and is showing.
    ShowOptionsFrm(owner_, [] {
        if (MainFrm* calendar = LoadedMainFrm(); calendar != nullptr && calendar->isVisible())
            calendar->GoToToday();
    });
}

void TaskMenu::AddMenu_Click()
{
    // An open add dialog is left as it is: the return comes before the shared current date is
    // touched.
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<const AddFrm*>(window) != nullptr && window->isVisible())
            return;
    // Today's midnight is set before the dialog is shown, which makes the dialog one for today.
    owner_.State().CurrentDate = owner_.Time().Now().Midnight();
    ShowAddFrm(owner_);
    // Only a calendar that is already loaded is told; none is created here.
    if (MainFrm* calendar = LoadedMainFrm())
        calendar->MarkDays();
}

void TaskMenu::LongViewMenu_Click()
{
    ShowLongView(owner_);
}

void TaskMenu::CalendarMenu_Click()
{
    // A calendar that is loaded but hidden goes through LoadMainFrm and show, as an unloaded one
    // does.
    if (MainFrm* calendar = LoadedMainFrm(); calendar != nullptr && calendar->isVisible()) {
        calendar->activateWindow();
        return;
    }
    LoadMainFrm(owner_).show();
}

void TaskMenu::TodayMenu_Click()
{
    const Date now = owner_.Time().Now();
    // The time is read once, so the title and the list describe the same day.
    owner_.Tray().ShowBalloon(BalloonInfoIcon, LongDateText(now), DayAppointmentsText(owner_.State(), now));
}

} // namespace pebble

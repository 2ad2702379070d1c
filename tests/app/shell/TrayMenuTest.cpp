/*
 * A HiddenFrm owner is built with a fixed clock, recording boxes and notifier and a tray icon
 * reporting shell version 6, then hooked and given its menu as the program does. Tests emit the
 * icon's activated signal for clicks and trigger menu actions by caption. They then check which
 * windows open, what balloons and boxes show, and what is imported or added to the state. The last
 * test checks that Quit writes the options and appointments files, unhooks and unloads the owner
 * once. Windows left open that the destructor does not unload are closed by the test that opened
 * them.
 */
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "app/calendar/MainFrm.h"
#include "app/editing/AddFrmFixture.h"
#include "app/find/FindFrm.h"
#include "app/longview/LongView.h"
#include "app/owner/HiddenFrm.h"
#include "core/reminders/ReminderStateFile.h"
#include "app/shell/TaskMenu.h"
#include "app/shell/TrayIcon.h"
#include "app/shell/TrayWindowProc.h"
#include "core/store/AppointmentTable.h"
#include "support/EventLoopWait.h"
#include "support/FileChooser.h"
#include "support/RecordingMessageBoxes.h"
#include "support/SetClock.h"
#include "support/TempFolder.h"
#include "support/WhileModalOpen.h"

namespace pebble {
namespace {

using testing::ChooseFileWhenAsked;
using testing::Day;
using testing::RecordingMessageBoxes;
using testing::RecordingNotifier;
using testing::SetClock;
using testing::TempFolder;
using testing::VisibleWindows;
using testing::WaitUntil;
using testing::WhenShownModal;

// The owner with the program's own tray icon, wired as the program wires it
// and hooked as Form_Load hooks it where a tray is there to add the icon to.
// The icon's clicks are sent as the tray host's would be.
class TrayMenuTest : public ::testing::Test {
protected:
    TrayMenuTest()
    {
        HookTrayWindowWhenIconAdded(owner);
        TaskMenu::ServeWindows(owner);
        emit owner.TrayIconAdded();
    }

    // Undoes the constructor and anything a test opened: the hook, a loaded calendar, deferred
    // deletes and a menu left showing.
    ~TrayMenuTest() override
    {
        UnhookTrayWindow();
        UnloadMainFrm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TaskMenu::Of(owner).hide();
    }

    // Emits activated directly, as the tray host would on a click, so the test needs no real tray.
    void Click(QSystemTrayIcon::ActivationReason reason) { emit tray.Icon().activated(reason); }

    // Triggers the first action whose text without "&" equals caption; FAIL returns only from this
    // function, so the calling test goes on after the failure is recorded.
    void Choose(const QString& caption)
    {
        for (QAction* action : TaskMenu::Of(owner).actions())
            if (QString(action->text()).remove('&') == caption)
                return action->trigger();
        FAIL() << "no menu item " << caption.toStdString();
    }

    // Only valid while a calendar is loaded.
    static QString MonthShown() { return LoadedMainFrm()->findChild<QComboBox*>(QStringLiteral("MonthCombo"))->currentText(); }

    // Members are built in declaration order and owner comes last because it is given the others;
    // they are destroyed in reverse, owner first.
    TempFolder folder;
    JournalState state;
    SetClock clock { Day(2024, 3, 15, 10, 30) };
    RecordingMessageBoxes boxes;
    RecordingNotifier notifications;
    // Version 6 puts balloons on the desktop-notification route, so they land in notifications.
    TrayIcon tray { notifications, [] { return 6; } };
    HiddenFrm owner { state, clock, boxes, tray, folder.Path(), folder / ReminderStateFileName };
};

TEST_F(TrayMenuTest, MenuHoldsItsEntriesInOrderAndIsTheIconsMenu)
{
    QStringList entries;
    for (const QAction* action : TaskMenu::Of(owner).actions())
        entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
    // Captions as written, with "&" before each mnemonic letter and the ellipsis as one character.
    EXPECT_EQ(entries,
        QStringList({ "&Quit", "-", "&About/Help", "&Find an Appointment", "&Delete an Appointment",
            "&Import an iCalendar File\u2026", "&Options", "-", "Add a&n Appointment",
            "&Long View", "&Calendar", "&Today's Appointments" }));
    EXPECT_EQ(tray.Icon().contextMenu(), &TaskMenu::Of(owner));
}

TEST_F(TrayMenuTest, LeftClickShowsTheCalendarAndRightClickTheMenu)
{
    // Trigger is the left click.
    Click(QSystemTrayIcon::Trigger);
    MainFrm* calendar = LoadedMainFrm();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(calendar));
    EXPECT_FALSE(TaskMenu::Of(owner).isVisible());

    // A double click sends a left click, then the double click: one calendar.
    Click(QSystemTrayIcon::Trigger);
    Click(QSystemTrayIcon::DoubleClick);
    EXPECT_EQ(LoadedMainFrm(), calendar);

    // Context, the right click, shows the menu.
    Click(QSystemTrayIcon::Context);
    EXPECT_TRUE(TaskMenu::Of(owner).isVisible());
}

// With an XEmbed tray no key reaches the icon: Shift+F10 in the calendar
// pops the menu up there, and an entry's letter chooses it.
TEST_F(TrayMenuTest, TheCalendarPopsTheMenuUpFromTheKeyboard)
{
    Click(QSystemTrayIcon::Trigger);
    auto* month = LoadedMainFrm()->findChild<QComboBox*>(QStringLiteral("MonthCombo"));
    month->setFocus();
    // Shift+F10 is pressed in the calendar's month box.
    QTest::keyClick(month, Qt::Key_F10, Qt::ShiftModifier);
    TaskMenu& menu = TaskMenu::Of(owner);
    ASSERT_TRUE(menu.isVisible());

    // L picks "&Long View", and choosing an entry closes the menu.
    QTest::keyClick(&menu, Qt::Key_L);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(VisibleWindows<LongView>(), 1);
    // Closed here, as the destructor closes no long view.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<LongView*>(window))
            window->close();
}

TEST_F(TrayMenuTest, OtherClicksDoNothing)
{
    // A double click with no Trigger before it, a middle click or an unknown reason opens neither
    // calendar nor menu.
    for (const auto reason : { QSystemTrayIcon::DoubleClick, QSystemTrayIcon::MiddleClick, QSystemTrayIcon::Unknown })
        Click(reason);
    EXPECT_EQ(LoadedMainFrm(), nullptr);
    EXPECT_FALSE(TaskMenu::Of(owner).isVisible());
}

TEST_F(TrayMenuTest, CalendarOpensTheCalendarOrOnlyGivesAShowingOneTheFocus)
{
    Choose(QStringLiteral("Calendar"));
    MainFrm* calendar = LoadedMainFrm();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->isVisible());
    // The clock is at 15 March 2024, so the calendar opens on March.
    EXPECT_EQ(MonthShown(), QStringLiteral("March"));

    auto* month = calendar->findChild<QComboBox*>(QStringLiteral("MonthCombo"));
    month->setFocus();
    // Down moves the month box to April, then another window takes the focus.
    QTest::keyClick(month, Qt::Key_Down);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    // Choosing again keeps the same calendar on April instead of going back to today, and makes it
    // active.
    Choose(QStringLiteral("Calendar"));
    EXPECT_EQ(LoadedMainFrm(), calendar);
    EXPECT_EQ(MonthShown(), QStringLiteral("April"));
    EXPECT_TRUE(QTest::qWaitForWindowActive(calendar));
}

TEST_F(TrayMenuTest, TodaysAppointmentsAreTodaysWhateverTheCalendarShows)
{
    Click(QSystemTrayIcon::Trigger);
    // The calendar is moved to 2031, but the entry follows the clock's day, 15 March 2024.
    state.CurrentDate = Day(2031, 7, 4);
    // With no appointments yet, the first balloon says so.
    Choose(QStringLiteral("Today's Appointments"));
    AppendAppointment(state, "Dentist", "High Street", "09:30", "15/03/2024", {});
    AppendAppointment(state, "Lunch", "", "12:00", "15/03/2024", {});
    AppendAppointment(state, "Tomorrow's", "", "08:00", "16/03/2024", {});
    // Only the two on the 15th are listed, one per CRLF-separated line, with the location after "
    // @ " only where one was given.
    Choose(QStringLiteral("Today's Appointments"));

    ASSERT_EQ(notifications.shown.size(), 2u);
    EXPECT_EQ(notifications.shown[0].iconKind, BalloonInfoIcon);
    EXPECT_EQ(notifications.shown[0].title, "Friday, 15 March 2024");
    EXPECT_EQ(notifications.shown[0].text, "No appointments on this day");
    EXPECT_EQ(notifications.shown[1].title, "Friday, 15 March 2024");
    EXPECT_EQ(notifications.shown[1].text, "09:30 Dentist @ High Street\r\n12:00 Lunch");
}

TEST_F(TrayMenuTest, EntriesOpenTheirWindows)
{
    const std::pair<const char*, const char*> dialogs[] = {
        { "About/Help", "pebble::AboutFrm" },
        { "Delete an Appointment", "pebble::DeleteFrm" },
        { "Options", "pebble::OptionsFrm" },
    };
    // Each entry must open a modal dialog of the named class; the handler records the class name,
    // namespace included, and closes the dialog so Choose returns.
    for (const auto& [entry, window] : dialogs) {
        QString opened;
        WhenShownModal<QDialog>([&](QDialog& dialog) {
            opened = QString::fromLatin1(dialog.metaObject()->className());
            dialog.close();
        });
        Choose(QString::fromLatin1(entry));
        EXPECT_EQ(opened, QString::fromLatin1(window)) << entry;
    }

    Choose(QStringLiteral("Long View"));
    EXPECT_EQ(VisibleWindows<LongView>(), 1);
    // The find window is not modal; chosen again, it stays one.
    Choose(QStringLiteral("Find an Appointment"));
    Choose(QStringLiteral("Find an Appointment"));
    EXPECT_EQ(VisibleWindows<FindFrm>(), 1);
    // LongView and FindFrm are not modal, so they are closed here by hand.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<LongView*>(window) || qobject_cast<FindFrm*>(window))
            window->close();
}

// The chooser offers iCalendar files; the file chosen is imported, nothing
// when the chooser is cancelled.
TEST_F(TrayMenuTest, ImportAnICalendarFileImportsTheFileChosen)
{
    // One event, starting 20 March 2024 at 09:00.
    folder.Write("in.ics",
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:test\r\nBEGIN:VEVENT\r\nUID:a\r\nDTSTART:20240320T090000\r\n"
        "SUMMARY:Dentist\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    QStringList filters;
    // The first chooser is cancelled after its filters are read, so nothing is imported and no box
    // is shown.
    WhenShownModal<QFileDialog>([&filters](QFileDialog& chooser) {
        filters = chooser.nameFilters();
        static_cast<QDialog&>(chooser).reject();
    });
    Choose(QStringLiteral("Import an iCalendar File\u2026"));
    EXPECT_EQ(filters, QStringList({ "iCalendar files (*.ics *.ical *.ifb *.icalendar)", "All files (*)" }));
    EXPECT_EQ(state.AppointmentCount, 0);
    EXPECT_TRUE(boxes.shown.empty());

    // The second time the chooser returns in.ics: one appointment is added and one box reports the
    // counts.
    ChooseFileWhenAsked(folder / "in.ics");
    Choose(QStringLiteral("Import an iCalendar File\u2026"));
    ASSERT_EQ(state.AppointmentCount, 1);
    EXPECT_EQ(state.AppointmentTable[0].Description, "Dentist");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "1 event, 1 appointment added");
}

// Whatever day the calendar shows, the entry adds to today, and the
// calendar marks the day at once.
TEST_F(TrayMenuTest, AddAnAppointmentOpensTheAddDialogForToday)
{
    Click(QSystemTrayIcon::Trigger);
    state.CurrentDate = Day(2031, 7, 4);
    WhenShownModal<QDialog>([this](QDialog& dialog) {
        // A second choice while it is open opens no second dialog.
        Choose(QStringLiteral("Add an Appointment"));
        dialog.findChild<QLineEdit*>(QStringLiteral("DescText"))->setText(QStringLiteral("Dentist"));
        dialog.findChild<QPushButton*>(QStringLiteral("OKButt"))->click();
    });
    Choose(QStringLiteral("Add an Appointment"));

    ASSERT_EQ(state.AppointmentCount, 1);
    EXPECT_EQ(state.AppointmentTable[0].Description, "Dentist");
    // Added on the clock's day, not on the calendar's 2031 date.
    EXPECT_TRUE(SameDay(state.AppointmentTable[0].StartDateAndTime, clock.Now()));
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(VisibleWindows<QDialog>(), 0);
    // Of the visible date buttons, only the one reading 15 is bold, the day just given an
    // appointment.
    for (const QPushButton* button : LoadedMainFrm()->findChildren<QPushButton*>()) {
        if (button->objectName().startsWith(QStringLiteral("DateButt")) && !button->isHidden()) {
            EXPECT_EQ(button->font().bold(), button->text() == QStringLiteral("15")) << button->text().toStdString();
        }
    }
}

// The calendar shows a changed first day of the week at once.
TEST_F(TrayMenuTest, OptionsTakeAShowingCalendarBackToToday)
{
    Click(QSystemTrayIcon::Trigger);
    auto* month = LoadedMainFrm()->findChild<QComboBox*>(QStringLiteral("MonthCombo"));
    month->setFocus();
    // The calendar is moved off March and the clock to 11:00, so a return to today can be seen.
    QTest::keyClick(month, Qt::Key_Down);
    clock.Set(Day(2024, 3, 15, 11, 0));

    WhenShownModal<QDialog>([](QDialog& dialog) {
        // Option 0 of the start-of-week choice, then OK.
        dialog.findChild<QRadioButton*>(QStringLiteral("StartofWeekOpt(0)"))->click();
        dialog.findChild<QPushButton*>(QStringLiteral("OK"))->click();
    });
    Choose(QStringLiteral("Options"));

    // Option 0 is stored as StartOfWeek 1; the calendar is back on March, CurrentDate takes the
    // clock's 11:00 and the first day label reads S.
    EXPECT_EQ(state.StartOfWeek, 1);
    EXPECT_EQ(MonthShown(), QStringLiteral("March"));
    EXPECT_EQ(state.CurrentDate, Day(2024, 3, 15, 11, 0));
    EXPECT_EQ(LoadedMainFrm()->findChild<QLabel*>(QStringLiteral("DayLbl(0)"))->text(), QStringLiteral("S"));
}

TEST_F(TrayMenuTest, QuitClosesTheCalendarWritesBothFilesAndUnhooks)
{
    // Options.txt holds 1 on its second line; once StartOfWeek is 2, Quit must write 2 there.
    folder.Write("Options.txt", " 0\r\n 1\r\n");
    folder.Write("Appointments.txt", "");
    owner.Load();
    HookTrayWindow(owner);
    int unloads = 0;
    QObject::connect(&owner, &HiddenFrm::Unloaded, [&] { ++unloads; });
    Click(QSystemTrayIcon::Trigger);
    AppendAppointment(state, "Dentist", "High Street", "09:30", "15/03/2024", {});
    state.StartOfWeek = 2;

    // Quit is chosen twice; the checks below and the single Unloaded signal show the second choice
    // adds nothing.
    Choose(QStringLiteral("Quit"));
    Choose(QStringLiteral("Quit"));
    EXPECT_EQ(LoadedMainFrm(), nullptr);
    EXPECT_FALSE(TrayWindowHooked());
    // Quit also took the menu off the icon.
    EXPECT_EQ(tray.Icon().contextMenu(), nullptr);
    // The appointment is written back as one CRLF-ended line.
    EXPECT_EQ(folder.Read("Appointments.txt"),
        "09:30 15/03/2024 Dentist @ High Street @ False @ False @ False @ False @ False\r\n");
    EXPECT_EQ(folder.Read("Options.txt"), " 0\r\n 2\r\n");

    // The owner unloads later, from the event loop, so the test waits for it.
    ASSERT_TRUE(WaitUntil([&] { return owner.IsUnloaded(); }));
    EXPECT_EQ(unloads, 1);
    // Unhooking again leaves it unhooked, and a left click then opens no calendar.
    UnhookTrayWindow();
    EXPECT_FALSE(TrayWindowHooked());
    Click(QSystemTrayIcon::Trigger);
    EXPECT_EQ(LoadedMainFrm(), nullptr);
}

} // namespace
} // namespace pebble

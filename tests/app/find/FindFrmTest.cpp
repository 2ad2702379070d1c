/*
 * Tests the find window: its list order and chosen row, narrowing by typed text, refreshing after
 * an outside change to the file, opening by Ctrl+F, F2 or a double click from the calendar and the
 * long view, changing and deleting, undo and redo with tray balloons, restoring deleted
 * appointments, and importing an iCalendar file. The fixture writes four appointments and loads
 * them with the clock at noon on 12 March 2024, which fixes which ones are past and which comes
 * next. The helpers read what the list shows through its model and selection, and the count label.
 * Find windows left open by shortcuts are deleted in the fixture's destructor.
 */
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPalette>
#include <QTest>
#include <QPushButton>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/calendar/MainFrm.h"
#include "app/editing/AddFrmFixture.h"
#include "app/find/FindFrm.h"
#include "app/longview/LongView.h"
#include "app/owner/HiddenFrm.h"
#include "support/FileChooser.h"
#include "support/OutsideWrites.h"
#include "support/OwnerWindow.h"

namespace pebble {
namespace {

// The lines are not in date order, so the list has to sort them. Going by the expected rows, the
// five True/False flags after the place turn into the reminders shown. For example, Dentist's
// first and fourth flags give "1 hour before, 5 minutes before".
const std::string lines = "09:30 12/03/2024 Dentist @ High Street @ True @ False @ False @ True @ False\r\n"
                          "08:00 14/03/2024 Caf\xe9 with Ana @  @ False @ False @ False @ False @ False\r\n"
                          "18:00 04/03/2024 Yoga @ Gym @ False @ True @ False @ False @ False\r\n"
                          "14:00 12/03/2024 Call Ana @  @ False @ False @ False @ False @ True\r\n";

class FindFrmTest : public ::testing::Test, protected testing::OwnerWindow {
protected:
    // At 12:00 on 12 March, the 09:30 Dentist is past and the 14:00 Call is the next to come.
    FindFrmTest()
        : OwnerWindow(*Date::FromParts(2024, 3, 12, 12, 0))
    {
        folder.Write("Appointments.txt", lines);
        owner.LoadAppointments();
    }

    // Find windows opened by shortcuts or day buttons belong to no test, so they are deleted here.
    // Windows on a test's stack are already destroyed by this point.
    ~FindFrmTest() override
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<FindFrm*>(window))
                delete window;
    }

    static QListView& List(FindFrm& frm) { return *frm.findChild<QListView*>("FindList"); }
    static QLineEdit& Search(FindFrm& frm) { return *frm.findChild<QLineEdit*>("SearchText"); }

    // Rows reads the display text of column 0 through the model, so it sees exactly what the
    // filtered list shows.
    static QStringList Rows(FindFrm& frm)
    {
        QStringList rows;
        const QAbstractItemModel& model = *List(frm).model();
        for (int row = 0; row < model.rowCount(); ++row)
            rows << model.index(row, 0).data().toString();
        return rows;
    }

    static QStringList Chosen(FindFrm& frm)
    {
        QStringList chosen;
        for (const QModelIndex& index : List(frm).selectionModel()->selectedRows())
            chosen << index.data().toString();
        return chosen;
    }

    static QString Count(FindFrm& frm) { return frm.findChild<QLabel*>("MatchesLbl")->text(); }
};

const QString yoga = "Monday, 4 March 2024, 18:00  Yoga @ Gym  (reminders: 15 minutes before)";
const QString dentist
    = "Tuesday, 12 March 2024, 09:30  Dentist @ High Street  (reminders: 1 hour before, 5 minutes before)";
const QString call = "Tuesday, 12 March 2024, 14:00  Call Ana  (reminders: at the start time)";
const QString cafe = "Thursday, 14 March 2024, 08:00  Caf\u00e9 with Ana";

TEST_F(FindFrmTest, OpensOnEveryAppointmentInDateOrderWithTheNextToComeChosenAndThePastDimmed)
{
    FindFrm frm(owner);
    frm.show();

    EXPECT_EQ(frm.windowTitle(), "Find an Appointment");
    // Sorted by date: Yoga on the 4th, Dentist and Call on the 12th by time, then the 14th.
    EXPECT_EQ(Rows(frm), (QStringList { yoga, dentist, call, cafe }));
    EXPECT_EQ(Chosen(frm), QStringList { call });
    EXPECT_EQ(List(frm).currentIndex().row(), 2);
    EXPECT_EQ(Count(frm), "4 appointments match");
    EXPECT_EQ(Search(frm).accessibleDescription(), "4 appointments match");

    const QAbstractItemModel& model = *List(frm).model();
    const QBrush dimmed = QApplication::palette().brush(QPalette::Disabled, QPalette::Text);
    // Row 1, Dentist at 09:30, is before noon and takes the disabled text brush. Row 2 has no
    // foreground of its own.
    EXPECT_EQ(model.index(1, 0).data(Qt::ForegroundRole).value<QBrush>(), dimmed);
    EXPECT_FALSE(model.index(2, 0).data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(model.index(0, 0).data(Qt::AccessibleDescriptionRole).toString(), "Past");
}

TEST_F(FindFrmTest, TypingNarrowsTheListAndSaysHowManyAreLeft)
{
    FindFrm frm(owner);
    frm.show();

    // The plain "cafe" finds the accented description, and the only remaining row is chosen.
    QTest::keyClicks(&Search(frm), "cafe");
    EXPECT_EQ(Rows(frm), QStringList { cafe });
    EXPECT_EQ(Chosen(frm), QStringList { cafe });
    EXPECT_EQ(Count(frm), "1 appointment matches");
    EXPECT_EQ(List(frm).accessibleDescription(), "1 appointment matches; Enter changes the chosen one, Delete deletes");

    // "ana" matches both Call Ana and the description with Ana, and Up in the search box moves the
    // choice to the earlier one.
    Search(frm).setText("ana");
    EXPECT_EQ(Rows(frm), (QStringList { call, cafe }));
    // Down and Up in the search box move through the list.
    QTest::keyClick(&Search(frm), Qt::Key_Up);
    EXPECT_EQ(Chosen(frm), QStringList { call });

    // Typed as a date, the text finds that day's appointments.
    Search(frm).setText("12/03/2024");
    EXPECT_EQ(Rows(frm), (QStringList { dentist, call }));

    Search(frm).setText("nowhere");
    EXPECT_TRUE(Rows(frm).isEmpty());
    EXPECT_EQ(Count(frm), "No appointments match");
}

TEST_F(FindFrmTest, AnOutsideEditShowsAtOnceUnderTheSameQuery)
{
    FindFrm frm(owner);
    frm.show();
    Search(frm).setText("ana");

    // The file is replaced from outside and reloaded. The open window refilters under its query
    // and gains the birthday row.
    testing::ReplaceByRename(folder.Path() / "Appointments.txt",
        lines + "10:00 20/03/2024 Ana's birthday @  @ False @ False @ False @ False @ False\r\n");
    owner.LoadAppointments();

    EXPECT_EQ(Rows(frm), (QStringList { call, cafe, "Wednesday, 20 March 2024, 10:00  Ana's birthday" }));
    EXPECT_EQ(Count(frm), "3 appointments match");
}

TEST_F(FindFrmTest, CtrlFOpensItFromTheCalendarAndTheLongView)
{
    // This counts visible find windows, so pressing Ctrl+F in a second window must still leave
    // only one showing.
    const auto openFinds = [] {
        int open = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            open += qobject_cast<FindFrm*>(window) && window->isVisible() ? 1 : 0;
        return open;
    };
    MainFrm& calendar = LoadMainFrm(owner);
    calendar.show();
    calendar.activateWindow();
    // The key sequence is sent only after activation is confirmed, so it reaches a window that can
    // act on it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&calendar));
    QTest::keySequence(&calendar, QKeySequence::Find);
    EXPECT_EQ(openFinds(), 1);

    LongView longView(owner);
    longView.show();
    longView.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&longView));
    QTest::keySequence(&longView, QKeySequence::Find);
    EXPECT_EQ(openFinds(), 1);
    UnloadMainFrm();
}

TEST_F(FindFrmTest, F2OrADoubleClickOnADayListsItsAppointments)
{
    const auto shownFind = [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* find = qobject_cast<FindFrm*>(window); find != nullptr && find->isVisible())
                return find;
        return static_cast<FindFrm*>(nullptr);
    };
    MainFrm& calendar = LoadMainFrm(owner);
    calendar.show();
    QPushButton* day12 = nullptr;
    QPushButton* day14 = nullptr;
    for (QPushButton* button : calendar.findChildren<QPushButton*>()) {
        // Hidden buttons are skipped, and the last visible button labelled 12 or 14 is kept.
        day12 = !button->isHidden() && button->text().trimmed() == "12" ? button : day12;
        day14 = !button->isHidden() && button->text().trimmed() == "14" ? button : day14;
    }
    ASSERT_TRUE(day12 && day14);
    EXPECT_THAT(day12->accessibleDescription().toStdString(), ::testing::EndsWith("F2 lists them to change or delete"));

    // F2 puts the day's date into the search box, which lists that day's two appointments.
    QTest::keyClick(day12, Qt::Key_F2);
    ASSERT_NE(shownFind(), nullptr);
    EXPECT_EQ(Search(*shownFind()).text(), "12/03/2024");
    EXPECT_EQ(Rows(*shownFind()), (QStringList { dentist, call }));

    QTest::mouseDClick(day14, Qt::LeftButton);
    EXPECT_EQ(Rows(*shownFind()), QStringList { cafe });
    UnloadMainFrm();

    // The long view's rows start today, the 12th.
    LongView longView(owner);
    longView.show();
    auto* row1 = longView.findChild<QPushButton*>("DayButt(1)");
    EXPECT_EQ(row1->accessibleDescription(), "No appointments on this day");
    auto* row2 = longView.findChild<QPushButton*>("DayButt(2)");
    EXPECT_EQ(row2->accessibleDescription(), "08:00 Caf\u00e9 with Ana; F2 lists them to change or delete");
    QTest::mouseDClick(row2, Qt::LeftButton);
    EXPECT_EQ(Search(*shownFind()).text(), "14/03/2024");
    // F2 on row 0 searches the 12th again, listing Dentist and Call.
    QTest::keyClick(longView.findChild<QPushButton*>("DayButt(0)"), Qt::Key_F2);
    EXPECT_EQ(Rows(*shownFind()), (QStringList { dentist, call }));
}

TEST_F(FindFrmTest, EnterChangesTheChosenOneAndDeleteDeletesAfterTheQuestion)
{
    FindFrm frm(owner);
    frm.show();
    Search(frm).setText("dentist");

    // The callback runs once the change dialog is modal, moves Dentist to 11:00 and confirms.
    testing::WhenShownModal<AddFrm>([](AddFrm& change) {
        EXPECT_EQ(change.windowTitle(), "Change an Appointment");
        change.findChild<QComboBox*>("TimeCombo")->setCurrentText("11:00 AM");
        change.findChild<QPushButton*>("OKButt")->click();
    }, false);
    // Return in the search box opens the chosen row for a change.
    QTest::keyClick(&Search(frm), Qt::Key_Return);
    EXPECT_EQ(Rows(frm), QStringList { "Tuesday, 12 March 2024, 11:00  Dentist @ High Street  (reminders: 1 hour "
                                       "before, 5 minutes before)" });
    EXPECT_NE(folder.Read("Appointments.txt").find("11:00 12/03/2024 Dentist"), std::string::npos);

    // Delete asks first. The row and its file line are gone afterwards, so the recorded question
    // lets the deletion proceed.
    QTest::keyClick(&List(frm), Qt::Key_Delete);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
        "Are you sure you want to delete this appointment?\r\n\r\nDentist @ High Street (11:00) on Tuesday, 12 March "
        "2024");
    EXPECT_TRUE(Rows(frm).isEmpty());
    EXPECT_EQ(folder.Read("Appointments.txt").find("Dentist"), std::string::npos);
}

TEST_F(FindFrmTest, CtrlZTakesTheStepBackAndSaysSoAndShowDeletedRestores)
{
    FindFrm frm(owner);
    frm.show();
    frm.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
    Search(frm).setText("yoga");
    QTest::keyClick(&List(frm), Qt::Key_Delete);
    EXPECT_TRUE(Rows(frm).isEmpty());

    // From the search box too, whose own undo would take back the typing.
    Search(frm).setFocus();
    // Ctrl+Z undoes the deletion rather than the typing, so the search text stays "yoga". The
    // status label and the Undo balloon carry the same text.
    QTest::keyClick(&Search(frm), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Rows(frm), QStringList { yoga });
    const QString said = frm.findChild<QLabel*>("StatusLbl")->text();
    EXPECT_FALSE(said.isEmpty());
    EXPECT_EQ(Search(frm).text(), "yoga");
    ASSERT_FALSE(tray.balloons.empty());
    EXPECT_EQ(tray.balloons.back().title, "Undo");
    EXPECT_EQ(QString::fromStdString(tray.balloons.back().text), said);

    // Ctrl+Shift+Z redoes the deletion, and the balloon is titled Redo.
    QTest::keyClick(&Search(frm), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(Rows(frm).isEmpty());
    EXPECT_EQ(tray.balloons.back().title, "Redo");

    // With deleted appointments shown, Restore replaces Change and Return restores. The row
    // therefore leaves this list and returns to the normal one and to the file.
    frm.findChild<QCheckBox*>("ShowDeletedChk")->click();
    EXPECT_EQ(Rows(frm), QStringList { yoga });
    EXPECT_TRUE(frm.findChild<QPushButton*>("RestoreButt")->isVisible());
    EXPECT_FALSE(frm.findChild<QPushButton*>("ChangeButt")->isVisible());
    QTest::keyClick(&List(frm), Qt::Key_Return);
    EXPECT_TRUE(Rows(frm).isEmpty());
    frm.findChild<QCheckBox*>("ShowDeletedChk")->click();
    EXPECT_EQ(Rows(frm), QStringList { yoga });
    EXPECT_NE(folder.Read("Appointments.txt").find("18:00 04/03/2024 Yoga @ Gym"), std::string::npos);
}

// The import shows in the list at once, and Ctrl+Z takes all of it back.
TEST_F(FindFrmTest, ImportAddsTheChosenFilesEventsThatCtrlZTakesBackAsOne)
{
    // This is one all-day event from 20 March with an end of 22 March. It becomes two appointments
    // at 00:00, on the 20th and the 21st.
    folder.Write("in.ics",
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:test\r\n"
        "BEGIN:VEVENT\r\nUID:a\r\nDTSTART;VALUE=DATE:20240320\r\nDTEND;VALUE=DATE:20240322\r\nSUMMARY:Ana visits\r\nEND:VEVENT\r\n"
        "END:VCALENDAR\r\n");
    FindFrm frm(owner);
    frm.show();
    frm.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
    Search(frm).setText("ana");

    testing::ChooseFileWhenAsked(folder / "in.ics");
    frm.findChild<QPushButton*>("ImportButt")->click();
    const QString visits20 = "Wednesday, 20 March 2024, 00:00  Ana visits";
    const QString visits21 = "Thursday, 21 March 2024, 00:00  Ana visits";
    EXPECT_EQ(Rows(frm), (QStringList { call, cafe, visits20, visits21 }));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "1 event, 2 appointments added");

    // Activation is confirmed again before Ctrl+Z, so the shortcut reaches this window.
    frm.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
    Search(frm).setFocus();
    QTest::keyClick(&Search(frm), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Rows(frm), (QStringList { call, cafe }));
    // One undo removes both imported appointments and leaves the file exactly as written at the
    // start.
    EXPECT_EQ(folder.Read("Appointments.txt"), lines);
}

TEST_F(FindFrmTest, AClickOnAnAppointmentUnderALongViewRowOpensItForAChange)
{
    LongView longView(owner);
    longView.show();
    QString filled;
    testing::WhenShownModal<AddFrm>([&filled](AddFrm& change) {
        filled = change.findChild<QLineEdit*>("DescText")->text();
        change.findChild<QPushButton*>("CancelButt")->click();
    }, false);
    // Today's row lists 09:30 Dentist, then 14:00 Call Ana.
    auto* today = longView.findChild<QLabel*>("AppLabel(0)");
    // Clicking 3 pixels above the label's bottom hits the second listed appointment, Call Ana,
    // rather than Dentist above it.
    QTest::mouseClick(today, Qt::LeftButton, {}, QPoint(10, today->height() - 3));
    EXPECT_EQ(filled, "Call Ana");
}

} // namespace
} // namespace pebble

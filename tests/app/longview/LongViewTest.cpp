/*
 * Drives the long view through its own widgets with mouse events, key presses and scroll bar
 * values, and checks the shared date in state, the row captions and the appointment text under
 * each row. The helpers send press, release and double-click events straight to a widget, and
 * answer a modal dialog from a polling timer, because the dialog runs its own event loop and code
 * after the click that opened it would not run until it closed. Each test opens the view through
 * the fixture, which puts today at 10:15 on 9 September 2004, acts on it and reads back.
 */
#include <functional>
#include <string>

#include <QMouseEvent>
#include <QTest>
#include <QTimer>

#include "LongViewFixture.h"
#include "core/common/DateText.h"
#include "core/store/AppointmentTable.h"
#include "support/EventLoopWait.h"

namespace pebble::testing {
namespace {

void Send(QWidget& widget, QEvent::Type type, Qt::MouseButton button, QPoint at)
{
    // A release reports no buttons held and a press or double click reports its own button, as a
    // real mouse does.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(at), widget.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    // sendEvent delivers at once, so the widget has handled the event before Send returns and the
    // next line can check the result.
    QApplication::sendEvent(&widget, &event);
}

// The default point (5, 5) lies inside even a small widget such as a row's day button.
void Click(QWidget& widget, Qt::MouseButton button, QPoint at = { 5, 5 })
{
    Send(widget, QEvent::MouseButtonPress, button, at);
    Send(widget, QEvent::MouseButtonRelease, button, at);
}

// Qt's order for a double click is press, release, double click, release, so a widget sees an
// ordinary click first.
void DoubleClick(QWidget& widget, QPoint at)
{
    Click(widget, Qt::LeftButton, at);
    Send(widget, QEvent::MouseButtonDblClick, Qt::LeftButton, at);
    Send(widget, QEvent::MouseButtonRelease, Qt::LeftButton, at);
}

// Answers the next modal dialog from inside its own event loop.
void WhenModalOpens(const std::function<void(QWidget&)>& answer)
{
    // Parented to the application, the timer outlives this call and frees itself with deleteLater
    // once it has found a dialog.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            // Stopped before the answer runs, so a tick during the answer's own event loop cannot
            // answer the same dialog a second time.
            poll->stop();
            poll->deleteLater();
            answer(*dialog);
        }
    });
    poll->start(10);
}

// Turns Qt text into std::string so EXPECT_EQ compares it with plain string literals.
std::string Text(const QLabel& label) { return label.text().toStdString(); }
std::string Text(const QPushButton& button) { return button.text().toStdString(); }

class LongViewTest : public LongViewFixture {
protected:
    void Add(const char* time, const char* date, const char* description)
    {
        // An empty place and default reminder flags; the tests add before Open so the first layout
        // includes the appointment.
        AppendAppointment(state, description, "", time, date, {});
    }
};

TEST_F(LongViewTest, OpensOnTodayWithItsMonthYearAndDay)
{
    LongView& view = Open();

    EXPECT_EQ(view.windowTitle(), "pebbleJOURNAL - Long view");
    EXPECT_FALSE(view.windowIcon().isNull());
    EXPECT_EQ(state.CurrentDate, At(2004, 9, 9, 10, 15));
    EXPECT_EQ(Find<QComboBox>(view, "MonthCombo").currentText(), "September");
    EXPECT_EQ(Find<QComboBox>(view, "MonthCombo").count(), 12);
    EXPECT_EQ(Find<QLineEdit>(view, "YearText").text(), "2004");
    const QScrollBar& dayScroll = Find<QScrollBar>(view, "DayScroll");
    EXPECT_EQ(dayScroll.minimum(), 1);
    // 30 is the length of September, the month of today.
    EXPECT_EQ(dayScroll.maximum(), 30);
    EXPECT_EQ(dayScroll.value(), 9);

    // Seven rows from today: 9 to 15 September.
    EXPECT_EQ(VisibleRows(view), 7);
    EXPECT_EQ(Text(DayButt(view, 0)), "Thursday, 9 September 2004");
    EXPECT_EQ(Text(DayButt(view, 6)), "Wednesday, 15 September 2004");
    EXPECT_EQ(Text(AppLabel(view, 0)), "No appointments on this day");
    EXPECT_TRUE(DayButt(view, 0).isDefault());
    for (int r = 1; r < LongViewRowCount; ++r)
        EXPECT_FALSE(DayButt(view, r).isDefault()) << r;
    EXPECT_EQ(DayButt(view, 0).toolTip(), "Today");
    // The tip counts days from today: row 3 is 12 September, three days after the 9th.
    EXPECT_EQ(DayButt(view, 3).toolTip(), " 3 days from now");
}

TEST_F(LongViewTest, AppointmentsShowUnderTheirDayLineByLineAsTyped)
{
    Add("14:00", "10/09/2004", "Team meeting");
    AppendAppointment(state, "<b>Dentist</b>", "High Street", "09:30", "10/09/2004", {});

    LongView& view = Open();

    // Read as markup, the tag would vanish and the two lines run into one.
    EXPECT_EQ(Text(AppLabel(view, 1)), "09:30 <b>Dentist</b> @ High Street\n14:00 Team meeting");
    EXPECT_GT(AppLabel(view, 1).height(), AppLabel(view, 0).height());
    // bottom() + 1 is the first pixel under the label, so the next day's button starts 20 pixels
    // below the taller label.
    EXPECT_EQ(DayButt(view, 2).y(), AppLabel(view, 1).geometry().bottom() + 1 + 20);
}

TEST_F(LongViewTest, AFullDayIsCutToWhatFitsAndATallerWindowShowsMoreOfIt)
{
    // Forty appointments on 11 September, the third row (row 2), are far more than a row has room
    // for.
    for (int i = 0; i < 40; ++i)
        Add("12:00", "11/09/2004", "Conference");
    LongView& view = Open();
    QLabel& full = AppLabel(view, 2);
    EXPECT_EQ(VisibleRows(view), 7);
    const QString shortAt = full.text();
    EXPECT_TRUE(shortAt.endsWith(QStringLiteral(" more"))) << shortAt.toStdString();
    EXPECT_EQ(full.toolTip().count(QStringLiteral("12:00 Conference")), 40);
    EXPECT_LE(AppLabel(view, 6).geometry().bottom(), view.height());

    view.resize(view.width(), view.height() * 2);
    // The new height is laid out later, not inside resize, hence the wait for the text to change.
    ASSERT_TRUE(QTest::qWaitFor([&] { return full.text() != shortAt; }, 1000));
    EXPECT_EQ(VisibleRows(view), 7);
    EXPECT_GT(full.text().count(QStringLiteral("Conference")), shortAt.count(QStringLiteral("Conference")));
    EXPECT_LE(AppLabel(view, 6).geometry().bottom(), view.height());
    const QScrollBar& days = Find<QScrollBar>(view, "DayScroll");
    // The day scroll stretches with the window, its bottom in the last tenth of the height.
    EXPECT_GT(days.geometry().bottom(), view.height() * 9 / 10);

    // A window cannot be made too low for a line a day.
    view.resize(view.width(), 10);
    // The minimum height holds the window above the asked 10 pixels; the wait lets the resize
    // settle near that minimum.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.height() < 2 * view.minimumHeight(); }, 1000));
    EXPECT_EQ(VisibleRows(view), 7);
    // With a single line for the day, none of the forty fits, and the line only counts them.
    EXPECT_EQ(full.text(), QStringLiteral("+40 more"));
    EXPECT_LE(AppLabel(view, 6).geometry().bottom(), view.height());
}

TEST_F(LongViewTest, TheDayScrollPutsThatDayFirstInTheSameMonth)
{
    LongView& view = Open();

    Find<QScrollBar>(view, "DayScroll").setValue(15);

    // The time of day, 10:15, is kept; only the day changes.
    EXPECT_EQ(state.CurrentDate, At(2004, 9, 15, 10, 15));
    EXPECT_EQ(Text(DayButt(view, 0)), "Wednesday, 15 September 2004");
    // Only today's row is the default button, and the first row is now the 15th.
    EXPECT_FALSE(DayButt(view, 0).isDefault());
    EXPECT_EQ(Find<QComboBox>(view, "MonthCombo").currentText(), "September");
}

TEST_F(LongViewTest, MonthAndYearMovesKeepTheDayWhereTheyCanAndResizeTheDayScroll)
{
    LongView& view = Open();
    QScrollBar& dayScroll = Find<QScrollBar>(view, "DayScroll");
    // Day 30, then February: 2004 is a leap year, so the day is cut to 29 and so is the scroll's
    // maximum.
    dayScroll.setValue(30);

    Find<QComboBox>(view, "MonthCombo").setCurrentIndex(1);
    EXPECT_EQ(state.CurrentDate, At(2004, 2, 29, 10, 15));
    EXPECT_EQ(dayScroll.maximum(), 29);
    EXPECT_EQ(dayScroll.value(), 29);

    Find<QScrollBar>(view, "YearScroll").setValue(2005);
    // February 2005 has 28 days, so the 29th becomes the 28th and the next row is 1 March.
    EXPECT_EQ(state.CurrentDate, At(2005, 2, 28, 10, 15));
    EXPECT_EQ(Find<QLineEdit>(view, "YearText").text(), "2005");
    EXPECT_EQ(dayScroll.maximum(), 28);
    EXPECT_EQ(Text(DayButt(view, 0)), "Monday, 28 February 2005");
    EXPECT_EQ(Text(DayButt(view, 1)), "Tuesday, 1 March 2005");
}

TEST_F(LongViewTest, TheYearScrollsUpArrowGoesToThePreviousYear)
{
    LongView& view = Open();
    QScrollBar& yearScroll = Find<QScrollBar>(view, "YearScroll");

    // One pixel from the top of the vertical scroll bar is its up arrow: 2004 goes back to 2003.
    Click(yearScroll, Qt::LeftButton, { yearScroll.width() / 2, 1 });
    EXPECT_EQ(state.CurrentDate, At(2003, 9, 9, 10, 15));
    EXPECT_EQ(Find<QLineEdit>(view, "YearText").text(), "2003");

    Click(yearScroll, Qt::LeftButton, { yearScroll.width() / 2, yearScroll.height() - 2 });
    // Two clicks on the down arrow go forward two years, from 2003 to 2005.
    Click(yearScroll, Qt::LeftButton, { yearScroll.width() / 2, yearScroll.height() - 2 });
    EXPECT_EQ(state.CurrentDate, At(2005, 9, 9, 10, 15));
}

// The keyboard reaches what the mouse does: Down on the year spinner is the
// next year, Shift+F10 on a row adds to its day and elsewhere asks for the
// tray's menu, and Home goes back to today.
TEST_F(LongViewTest, ByKeysYearsRowsTheTraysMenuAndToday)
{
    LongView& view = Open();
    QApplication::setActiveWindow(&view);
    // Key clicks reach only a focused widget in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    int menus = 0;
    QObject::connect(&owner, &HiddenFrm::TaskMenuWanted, [&] { ++menus; });
    QScrollBar& yearScroll = Find<QScrollBar>(view, "YearScroll");
    EXPECT_EQ(yearScroll.focusPolicy(), Qt::StrongFocus);
    yearScroll.setFocus();
    QTest::keyClick(&yearScroll, Qt::Key_Down);
    EXPECT_EQ(state.CurrentDate, At(2005, 9, 9, 10, 15));
    QTest::keyClick(&yearScroll, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(menus, 1);

    std::string title;
    WhenModalOpens([&title](QWidget& dialog) {
        title = dialog.windowTitle().toStdString();
        dialog.close();
    });
    DayButt(view, 2).setFocus();
    // Row 2 is 11 September 2005, two days after the 9th; the dialog closed without adding still
    // moves the first row to that day.
    QTest::keyClick(&DayButt(view, 2), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(title, "Add reminder for Sunday, 11 September 2005");
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(Text(DayButt(view, 0)), "Sunday, 11 September 2005");

    // The dialog took the activation, so the view is made active again before Home is sent.
    QApplication::setActiveWindow(&view);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    QTest::keyClick(&DayButt(view, 0), Qt::Key_Home);
    EXPECT_EQ(state.CurrentDate, At(2004, 9, 9, 10, 15));
    EXPECT_EQ(Text(DayButt(view, 0)), "Thursday, 9 September 2004");
}

TEST_F(LongViewTest, YearsBeyond2050ShowTheirRowsWhileTheBoxKeepsTheCurrentYear)
{
    LongView& view = Open();

    Find<QScrollBar>(view, "YearScroll").setValue(2060);

    EXPECT_EQ(state.CurrentDate, At(2060, 9, 9, 10, 15));
    // LongDateText gives the expected caption, so the test does not hold the weekday of a year
    // that far on.
    EXPECT_EQ(Text(DayButt(view, 0)), LongDateText(At(2060, 9, 9)));
    EXPECT_EQ(Find<QLineEdit>(view, "YearText").text(), "2004");
}

TEST_F(LongViewTest, TheYearBoxIsJudgedAtEveryChangeAndMovesNothing)
{
    LongView& view = Open();
    QLineEdit& yearText = Find<QLineEdit>(view, "YearText");

    // An empty or short entry is put back to 2004 at once, a four-digit year stays, and no entry
    // moves the date or the rows.
    yearText.setText("");
    EXPECT_EQ(yearText.text(), "2004");
    yearText.setText("2");
    EXPECT_EQ(yearText.text(), "2004");
    yearText.setText("2015");
    EXPECT_EQ(yearText.text(), "2015");
    EXPECT_EQ(state.CurrentDate, At(2004, 9, 9, 10, 15));
    EXPECT_EQ(Text(DayButt(view, 0)), "Thursday, 9 September 2004");
}

TEST_F(LongViewTest, ARightClickAddsToTheDayTheRowShowsAndTheLayoutStartsThere)
{
    LongView& view = Open();
    // Index 7 is August, and day 31 fits it, so the first row is 31 August.
    Find<QComboBox>(view, "MonthCombo").setCurrentIndex(7);
    QScrollBar& dayScroll = Find<QScrollBar>(view, "DayScroll");
    dayScroll.setValue(31);
    // The calendar moves the shared date; the long view shows what it showed.
    state.CurrentDate = At(2010, 1, 1);
    std::string title;
    WhenModalOpens([&title](QWidget& dialog) {
        title = dialog.windowTitle().toStdString();
        dialog.findChild<QLineEdit*>("DescText")->setText("Dentist");
        dialog.findChild<QPushButton*>("OKButt")->click();
    });

    // Row 3 is three days after 31 August: 3 September 2004.
    Click(DayButt(view, 3), Qt::RightButton);

    EXPECT_EQ(title, "Add reminder for Friday, 3 September 2004");
    // 09:00 is the time the dialog gives when left untouched; the empty place and all-False flags
    // follow.
    EXPECT_EQ(folder.Read("Appointments.txt"),
        "09:00 03/09/2004 Dentist @  @ False @ False @ False @ False @ False\r\n");
    // Fitting the day scroll to the shorter month moves nothing.
    EXPECT_EQ(state.CurrentDate, At(2004, 9, 3));
    EXPECT_EQ(dayScroll.value(), 3);
    EXPECT_EQ(dayScroll.maximum(), 30);
    EXPECT_EQ(Text(DayButt(view, 0)), "Friday, 3 September 2004");
    EXPECT_EQ(Text(AppLabel(view, 0)), "09:00 Dentist");
    // The month list stays as it was.
    EXPECT_EQ(Find<QComboBox>(view, "MonthCombo").currentText(), "August");
}

TEST_F(LongViewTest, ACancelledAddStillStartsTheLayoutAtTheClickedDay)
{
    LongView& view = Open();
    WhenModalOpens([](QWidget& dialog) { dialog.findChild<QPushButton*>("CancelButt")->click(); });

    Click(DayButt(view, 3), Qt::RightButton);

    // Three days after 9 September is the 12th, at midnight.
    EXPECT_EQ(state.CurrentDate, At(2004, 9, 12));
    EXPECT_EQ(Text(DayButt(view, 0)), "Sunday, 12 September 2004");
    EXPECT_EQ(state.AppointmentCount, 0);
}

TEST_F(LongViewTest, ALeftClickOnARowDoesNothing)
{
    LongView& view = Open();
    bool dialogOpened = false;
    // Closes and records any modal dialog, so a dialog opened by mistake fails the test instead of
    // blocking it.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&dialogOpened] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            dialogOpened = true;
            dialog->close();
        }
    });
    watch.start(5);

    Click(DayButt(view, 3), Qt::LeftButton);
    Click(DayButt(view, 3), Qt::MiddleButton);
    // The condition is never met, so this only runs the event loop for the whole wait, giving a
    // queued dialog its chance to appear.
    WaitUntil([] { return false; }, 50);

    EXPECT_FALSE(dialogOpened);
    EXPECT_EQ(state.CurrentDate, At(2004, 9, 9, 10, 15));
    EXPECT_EQ(Text(DayButt(view, 0)), "Thursday, 9 September 2004");
}

TEST_F(LongViewTest, ADoubleClickOnTheBackgroundReturnsToToday)
{
    LongView& view = Open();
    Find<QScrollBar>(view, "DayScroll").setValue(20);
    Find<QLineEdit>(view, "YearText").setText("2015");
    // The clock moves on, so going back to today can be told apart from the date the view opened
    // on.
    clock.Set(At(2004, 9, 10, 8, 0));

    // An appointment label is not the background: the date stays on the 20th.
    DoubleClick(AppLabel(view, 0), { 2, 2 });
    EXPECT_EQ(state.CurrentDate, At(2004, 9, 20, 10, 15));

    DoubleClick(view, { 3, 3 });
    // Today is read from the clock again, not kept from the opening: 08:00 on the 10th.
    EXPECT_EQ(state.CurrentDate, At(2004, 9, 10, 8, 0));
    EXPECT_EQ(Text(DayButt(view, 0)), "Friday, 10 September 2004");
    EXPECT_TRUE(DayButt(view, 0).isDefault());
    EXPECT_EQ(Find<QLineEdit>(view, "YearText").text(), "2004");
}

} // namespace
} // namespace pebble::testing

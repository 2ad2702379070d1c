/*
 * Tests of the calendar window, driven through Qt events on an OwnerWindow fixture whose clock
 * each test sets. Each test opens the calendar through Open, which sets the clock, loads the
 * window and shows it. Controls are found by object name through Control, and balloons are read
 * back from Qt's tooltip. The destructor unloads the calendar and flushes deferred deletes so that
 * no window or balloon is left for the next test. The tests cover month and year navigation, the
 * grid's layout, balloons, keyboard focus, the add dialog, and a calendar built ahead of time.
 */
#include "app/calendar/MainFrm.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <gtest/gtest.h>

#include "app/editing/AddFrmFixture.h"
#include "core/store/AppointmentTable.h"
#include "support/EventLoopWait.h"
#include "support/OwnerWindow.h"

namespace pebble {
namespace {

using testing::Day;
using testing::OwnerWindow;
using testing::WaitUntil;
using testing::WhenShownModal;

// The calendar as a user meets it, on an owner whose clock stands still.
class MainFrmTest : public ::testing::Test, protected OwnerWindow {
protected:
    // The owner's clock starts at 15 March 2024, 10:30.
    MainFrmTest()
        : OwnerWindow(Day(2024, 3, 15, 10, 30))
    {
    }

    ~MainFrmTest() override
    {
        // The calendar is unloaded first, then its deferred deletion is run and any balloon is
        // hidden, so the next test starts with no calendar or tooltip on the screen.
        UnloadMainFrm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QToolTip::hideText();
    }

    MainFrm& Open(Date now)
    {
        // The clock is set before loading, so the calendar opens on that day.
        clock.Set(now);
        MainFrm& calendar = LoadMainFrm(owner);
        calendar.show();
        return calendar;
    }

    template <typename T>
    static T& Control(const QString& name)
    {
        // With no calendar loaded, or no child of that name, this throws rather than returning a
        // null reference, and the failure names the control.
        T* control = LoadedMainFrm() != nullptr ? LoadedMainFrm()->findChild<T*>(name) : nullptr;
        if (control == nullptr)
            throw std::runtime_error("no control " + name.toStdString());
        return *control;
    }

    // Every calendar there is, on the screen or not.
    static std::vector<MainFrm*> Calendars()
    {
        std::vector<MainFrm*> calendars;
        // Hidden top-level calendars are counted too, which is how a calendar built ahead is seen.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* calendar = qobject_cast<MainFrm*>(window))
                calendars.push_back(calendar);
        return calendars;
    }

    static QComboBox& MonthCombo() { return Control<QComboBox>(QStringLiteral("MonthCombo")); }
    static QLineEdit& YearText() { return Control<QLineEdit>(QStringLiteral("YearText")); }
    static QScrollBar& YearScroll() { return Control<QScrollBar>(QStringLiteral("YearScroll")); }
    static QPushButton& DateButt(int index) { return Control<QPushButton>(QStringLiteral("DateButt(%1)").arg(index)); }

    // The visible button that shows day `day` of the month.
    static QPushButton& DayButton(int day)
    {
        for (int i = 0; i < GridCellCount; ++i) {
            QPushButton& button = DateButt(i);
            // Trimmed because one-digit days are padded with a space (" 1"); hidden cells stand
            // outside the month and are passed over.
            if (!button.isHidden() && button.text().trimmed() == QString::number(day))
                return button;
        }
        throw std::runtime_error("no button for day " + std::to_string(day));
    }

    static std::vector<int> ShownCells()
    {
        std::vector<int> shown;
        for (int i = 0; i < GridCellCount; ++i)
            if (!DateButt(i).isHidden())
                shown.push_back(i);
        return shown;
    }

    // Both ends are included: Range(5, 35) holds 31 cells.
    static std::vector<int> Range(int first, int last)
    {
        std::vector<int> cells;
        for (int i = first; i <= last; ++i)
            cells.push_back(i);
        return cells;
    }

    // The balloon as it reads: the icon, the title, then the text's lines.
    static QString BalloonText()
    {
        if (!QToolTip::isVisible())
            return {};
        // The tooltip's HTML is turned into plain text; the icon's image becomes an object
        // replacement character, which is removed, and empty lines are dropped.
        QTextDocument document;
        document.setHtml(QToolTip::text());
        QStringList lines = document.toPlainText().remove(QChar::ObjectReplacementCharacter).split('\n');
        lines.removeAll(QString());
        return lines.join('\n');
    }

    // Where the calendar's frame must end: 4 pixels left of the available
    // area's right edge and 52 above its bottom, as on the design screen.
    static QPoint DesignedBottomRight()
    {
        // QRect::bottomRight is the last pixel inside the area, and the frame's corner is compared
        // with it after the offset.
        return QGuiApplication::primaryScreen()->availableGeometry().bottomRight() - QPoint(4, 52);
    }
};

TEST_F(MainFrmTest, OpensOnTodaysMonthByTheTray)
{
    // StartOfWeek 1 puts Sunday in the first column, as the letters below show.
    state.StartOfWeek = 1;
    MainFrm& calendar = Open(Day(2024, 3, 15, 10, 30));

    EXPECT_EQ(calendar.windowTitle(), QStringLiteral("pebbleJOURNAL"));
    EXPECT_EQ(calendar.windowType(), Qt::Tool);
    EXPECT_EQ(MonthCombo().count(), 12);
    EXPECT_EQ(MonthCombo().itemText(0), QStringLiteral("January"));
    EXPECT_EQ(MonthCombo().currentText(), QStringLiteral("March"));
    EXPECT_EQ(YearText().text(), QStringLiteral("2024"));
    EXPECT_EQ(state.CurrentDate, Day(2024, 3, 15, 10, 30));

    QStringList letters;
    for (int i = 0; i < GridColumnCount; ++i)
        letters << Control<QLabel>(QStringLiteral("DayLbl(%1)").arg(i)).text();
    EXPECT_EQ(letters.join(' '), QStringLiteral("S M T W T F S"));
    // 1 March 2024 is a Friday.
    EXPECT_EQ(ShownCells(), Range(5, 35));
    EXPECT_EQ(DateButt(5).text(), QStringLiteral(" 1"));
    EXPECT_EQ(DateButt(35).text(), QStringLiteral("31"));
    EXPECT_TRUE(DayButton(15).isDefault());
    EXPECT_EQ(DayButton(15).toolTip(), QStringLiteral("Today"));
    // The 18th is three days after the clock's 15th.
    EXPECT_EQ(DayButton(18).toolTip(), QStringLiteral(" 3 days from now"));
    EXPECT_FALSE(DayButton(14).isDefault());

    // Wider than designed, so that a window manager shows the title whole.
    EXPECT_EQ(calendar.size(), QSize(210, 204));
    EXPECT_EQ(calendar.frameGeometry().bottomRight(), DesignedBottomRight());
}

TEST_F(MainFrmTest, PickingFebruaryOnTheLastOfJanuaryKeepsToFebruarysLastDay)
{
    state.StartOfWeek = 1;
    MainFrm& calendar = Open(Day(2024, 1, 31, 9, 0));
    MonthCombo().setFocus();
    // Down on the month combo moves from January to February.
    QTest::keyClick(&MonthCombo(), Qt::Key_Down);

    EXPECT_EQ(MonthCombo().currentText(), QStringLiteral("February"));
    // 31 January becomes 29 February, the last day of February in the leap year 2024, and the time
    // of day is kept.
    EXPECT_EQ(state.CurrentDate, Day(2024, 2, 29, 9, 0));
    // 1 February 2024 is a Thursday; five rows, so the window loses the sixth
    // and keeps its bottom edge.
    EXPECT_EQ(ShownCells(), Range(4, 32));
    EXPECT_EQ(calendar.size(), QSize(210, 184));
    EXPECT_EQ(calendar.frameGeometry().bottomRight(), DesignedBottomRight());
    EXPECT_FALSE(DayButton(29).isDefault());
}

TEST_F(MainFrmTest, SpinnersDownArrowIsTheNextYearAndItsUpArrowThePrevious)
{
    Open(Day(2024, 2, 29, 8, 0));
    QScrollBar& spinner = YearScroll();
    // One pixel below the top and two above the bottom, points that fall on the scroll bar's two
    // arrow buttons.
    const QPoint upArrow(spinner.width() / 2, 1);
    const QPoint downArrow(spinner.width() / 2, spinner.height() - 2);

    QTest::mouseClick(&spinner, Qt::LeftButton, {}, downArrow);
    EXPECT_EQ(YearText().text(), QStringLiteral("2025"));
    // 2025 is no leap year, so 29 February becomes the 28th and no button for the 29th is shown.
    EXPECT_EQ(state.CurrentDate, Day(2025, 2, 28, 8, 0));
    EXPECT_EQ(MonthCombo().currentText(), QStringLiteral("February"));
    EXPECT_THROW(DayButton(29), std::runtime_error);

    QTest::mouseClick(&spinner, Qt::LeftButton, {}, upArrow);
    QTest::mouseClick(&spinner, Qt::LeftButton, {}, upArrow);
    EXPECT_EQ(YearText().text(), QStringLiteral("2023"));
    EXPECT_EQ(state.CurrentDate, Day(2023, 2, 28, 8, 0));
}

TEST_F(MainFrmTest, YearBoxPutsTheCurrentYearInPlaceOfOneBefore2000AndMovesNothing)
{
    // StartOfWeek 2 puts Monday first, as the weekday labels of a later test show.
    state.StartOfWeek = 2;
    Open(Day(2024, 3, 15, 10, 30));
    const std::vector<int> shownBefore = ShownCells();

    YearText().selectAll();
    YearText().insert(QStringLiteral("1999"));
    // A year before 2000 is replaced at once by the clock's year.
    EXPECT_EQ(YearText().text(), QStringLiteral("2024"));

    YearText().selectAll();
    YearText().insert(QStringLiteral("2031"));
    EXPECT_EQ(YearText().text(), QStringLiteral("2031"));
    // Typing a valid year changes neither the current date nor the cells shown.
    EXPECT_EQ(state.CurrentDate, Day(2024, 3, 15, 10, 30));
    EXPECT_EQ(ShownCells(), shownBefore);
}

// The name becomes the suffix of the test's name, through the lambda given to
// INSTANTIATE_TEST_SUITE_P.
struct BalloonCase {
    const char* name;
    int day;
    const char* expected;
};

class DayBalloonTest : public MainFrmTest, public ::testing::WithParamInterface<BalloonCase> { };

TEST_P(DayBalloonTest, LeftClickShowsTheDaysAppointments)
{
    // Added out of time order and with an appointment on the 10th: the balloon lists only the
    // clicked day's appointments, by time, with " @ " and the place only when the place is not
    // empty.
    AppendAppointment(state, "Dentist", "High Street", "09:30", "09/09/2004", {});
    // The characters "&" and "<>" must come back as written, so the balloon's HTML has to escape
    // them.
    AppendAppointment(state, "Tea & <cake>", "", "08:15", "09/09/2004", {});
    AppendAppointment(state, "Elsewhere", "", "08:00", "10/09/2004", {});
    Open(Day(2004, 9, 1, 8, 0));

    QTest::mouseClick(&DayButton(GetParam().day), Qt::LeftButton);

    EXPECT_EQ(BalloonText(), QString::fromUtf8(GetParam().expected));
    EXPECT_EQ(state.CurrentDate, Day(2004, 9, GetParam().day));
}

INSTANTIATE_TEST_SUITE_P(Days, DayBalloonTest,
    ::testing::Values(BalloonCase { "Busy", 9,
                          "Thursday, 9 September 2004\n08:15 Tea & <cake>\n09:30 Dentist @ High Street" },
        BalloonCase { "Empty", 11, "Saturday, 11 September 2004\nNo appointments on this day" }),
    [](const ::testing::TestParamInfo<BalloonCase>& info) { return std::string(info.param.name); });

TEST_F(MainFrmTest, BalloonStaysWhenTheDaysTooltipWouldShow)
{
    Open(Day(2004, 9, 1, 8, 0));
    QPushButton& day = DayButton(9);
    QTest::mouseClick(&day, Qt::LeftButton);
    const QString balloon = QToolTip::text();

    // The tooltip request that hovering over the button would send; the balloon must stay rather
    // than be replaced by the day's tooltip.
    QHelpEvent hover(QEvent::ToolTip, day.rect().center(), day.mapToGlobal(day.rect().center()));
    QCoreApplication::sendEvent(&day, &hover);
    EXPECT_EQ(QToolTip::text(), balloon);
}

// The balloon on the screen: Qt's tooltip label.
QWidget* ShownBalloon()
{
    // QTipLabel is the class name of Qt's tooltip window, so it is found by that name among the
    // visible top-level windows.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->inherits("QTipLabel") && window->isVisible())
            return window;
    return nullptr;
}

TEST_F(MainFrmTest, LongAppointmentWrapsItsBalloonAtHalfTheScreenWhollyOnIt)
{
    // Long text made of ordinary words followed by twelve unbroken URLs, to test wrapping on long
    // lines and on runs with no break in them.
    const QString words = QStringLiteral("Meet the planning committee about the new bridge ").repeated(8) + QStringLiteral("https://example.org/").repeated(12);
    AppendAppointment(state, "Tea", "", "08:15", "09/09/2004", {});
    AppendAppointment(state, words.toStdString(), "Town Hall", "09:30", "09/09/2004", {});
    AppendAppointment(state, "Tea", "", "08:15", "10/09/2004", {});
    Open(Day(2004, 9, 1, 8, 0));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();

    QTest::mouseClick(&DayButton(9), Qt::LeftButton);
    QWidget* balloon = ShownBalloon();
    ASSERT_NE(balloon, nullptr);
    // The balloon's frame must lie wholly on the screen, and its width must be between 40 and 60
    // percent of the screen's.
    EXPECT_TRUE(screen.contains(balloon->frameGeometry())) << balloon->frameGeometry().x() << "," << balloon->frameGeometry().width();
    EXPECT_LE(balloon->width(), screen.width() * 6 / 10);
    EXPECT_GE(balloon->width(), screen.width() * 4 / 10);
    EXPECT_TRUE(BalloonText().contains(QStringLiteral("09:30 ") + words + QStringLiteral(" @ Town Hall")));

    // A short day keeps a balloon of its own width.
    QTest::mouseClick(&DayButton(10), Qt::LeftButton);
    balloon = ShownBalloon();
    ASSERT_NE(balloon, nullptr);
    // The short day's balloon is narrower than 40 percent of the screen, so the wide width is not
    // kept from the earlier balloon.
    EXPECT_LT(balloon->width(), screen.width() * 4 / 10);
}

TEST_F(MainFrmTest, EnterPressesTodaysButton)
{
    MainFrm& calendar = Open(Day(2004, 9, 9, 8, 0));
    // Return goes to the window, and today's button, being the default, is pressed and shows its
    // balloon.
    QTest::keyClick(&calendar, Qt::Key_Return);
    EXPECT_TRUE(BalloonText().startsWith(QStringLiteral("Thursday, 9 September 2004\n")));
}

// The colour most of a button is filled with.
QRgb FillOf(QPushButton& button)
{
    const QImage image = button.grab().toImage();
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    // The colour that occurs most often; counts.value of a colour not counted is 0, so the first
    // count found replaces the starting 0.
    QRgb fill = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(fill))
            fill = it.key();
    return fill;
}

int ColourDistance(QRgb a, QRgb b)
{
    // The sum of the absolute red, green and blue differences, from 0 to 765.
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

TEST_F(MainFrmTest, TheFocusedDayIsDrawnUnlikeTodaysMark)
{
    MainFrm& calendar = Open(Day(2024, 3, 15, 10, 30));
    // The window must be active before focus is drawn on a button.
    QApplication::setActiveWindow(&calendar);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&calendar));
    const QRgb plain = FillOf(DayButton(20));

    DayButton(20).setFocus();
    ASSERT_TRUE(DayButton(20).hasFocus());
    const QRgb focused = FillOf(DayButton(20));
    // Focus is moved to the 9th before today's fill is taken, so today is grabbed without focus,
    // and the 20th is grabbed again unfocused for the last check.
    DayButton(9).setFocus();
    const QRgb today = FillOf(DayButton(15));

    // More than 100 apart on that scale counts as visibly different.
    EXPECT_GT(ColourDistance(focused, today), 100);
    EXPECT_GT(ColourDistance(focused, plain), 100);
    EXPECT_EQ(FillOf(DayButton(20)), plain);
}

// Up and Down go by weeks and Left and Right by days, into the next or the
// last month; Home and every showing put the focus on today.
TEST_F(MainFrmTest, TheFocusMovesByDaysAndWeeksAndStartsOnToday)
{
    MainFrm& calendar = Open(Day(2024, 3, 15, 10, 30));
    QApplication::setActiveWindow(&calendar);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&calendar));
    EXPECT_EQ(QApplication::focusWidget(), &DayButton(15));

    struct Move {
        Qt::Key key;
        int day;
        const char* month;
    };
    // From the 15th: Down gives 22 and 29; 29 + 7 runs past March's 31 days to 5 April; Up comes
    // back to 29 March; Right then steps 30, 31 and 1 April, Left gives 31 March and Up 24 March.
    const Move moves[] = {
        { Qt::Key_Down, 22, "March" },
        { Qt::Key_Down, 29, "March" },
        { Qt::Key_Down, 5, "April" },
        { Qt::Key_Up, 29, "March" },
        { Qt::Key_Right, 30, "March" },
        { Qt::Key_Right, 31, "March" },
        { Qt::Key_Right, 1, "April" },
        { Qt::Key_Left, 31, "March" },
        { Qt::Key_Up, 24, "March" },
    };
    for (const Move& move : moves) {
        QTest::keyClick(QApplication::focusWidget(), move.key);
        // The day is streamed after each check so that a failure names the step.
        EXPECT_EQ(MonthCombo().currentText(), QString::fromLatin1(move.month)) << move.day;
        EXPECT_EQ(QApplication::focusWidget(), &DayButton(move.day)) << move.day;
    }

    MonthCombo().setFocus();
    QTest::keyClick(&MonthCombo(), Qt::Key_Down);
    ASSERT_EQ(MonthCombo().currentText(), QStringLiteral("April"));
    // Home on the month combo goes back to today's month and focuses today.
    QTest::keyClick(&MonthCombo(), Qt::Key_Home);
    EXPECT_EQ(MonthCombo().currentText(), QStringLiteral("March"));
    EXPECT_EQ(QApplication::focusWidget(), &DayButton(15));

    // Shown again by the tray or a second start while it is open.
    DayButton(9).setFocus();
    // Index 5 is June; loading again on today must return the same calendar, with March shown and
    // focus on the 15th.
    MonthCombo().setCurrentIndex(5);
    EXPECT_EQ(&LoadMainFrmOnToday(owner), &calendar);
    EXPECT_EQ(MonthCombo().currentText(), QStringLiteral("March"));
    EXPECT_EQ(QApplication::focusWidget(), &DayButton(15));
}

TEST_F(MainFrmTest, EachWeekdayLetterStandsCentredOverItsColumn)
{
    for (const int startOfWeek : { 1, 2 }) {
        state.StartOfWeek = startOfWeek;
        Open(Day(2024, 3, 15, 10, 30)).GoToToday();
        for (int i = 0; i < GridColumnCount; ++i) {
            const QLabel& letter = Control<QLabel>(QStringLiteral("DayLbl(%1)").arg(i));
            const QRect text = letter.contentsRect();
            // The letter's drawn centre is the label's x plus the centre of its contents
            // rectangle, and must be within one pixel of its column's button centre.
            const int drawnCentre = letter.x() + text.center().x();
            EXPECT_NEAR(drawnCentre, DateButt(i).geometry().center().x(), 1) << startOfWeek << " " << i;
            // The label must be at least as wide as its size hint, so the letter is not clipped.
            EXPECT_GE(letter.width(), letter.sizeHint().width()) << i;
        }
    }
}

TEST_F(MainFrmTest, RightClickAddsToTheDayAndALeftClickThenShowsIt)
{
    Open(Day(2024, 3, 15, 10, 30));
    QString title;
    // The handler is set up before the right click that opens the dialog, and fills in the fields
    // and presses OK once the dialog is shown.
    WhenShownModal<AddFrm>([&](AddFrm& dialog) {
        title = dialog.windowTitle();
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("DescText")), "Dentist");
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("PlaceText")), "High Street");
        auto* times = dialog.findChild<QComboBox*>(QStringLiteral("TimeCombo"));
        // The time is picked by its 12-hour text and saved as "10:00".
        times->setCurrentIndex(times->findText(QStringLiteral("10:00 AM")));
        dialog.findChild<QCheckBox*>(QStringLiteral("RemindChk(0)"))->setChecked(true);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("OKButt")), Qt::LeftButton);
    });

    QTest::mouseClick(&DayButton(12), Qt::RightButton);
    EXPECT_EQ(state.CurrentDate, Day(2024, 3, 12));
    // Waits until the handler has run and no modal dialog is left open.
    ASSERT_TRUE(WaitUntil([&] { return !title.isEmpty() && QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(title, QStringLiteral("Add reminder for Tuesday, 12 March 2024"));
    // The saved line holds the time, the date, the description, the place and five flags; only
    // RemindChk(0) was checked, so only the first flag is True.
    EXPECT_EQ(folder.Read("Appointments.txt"),
        "10:00 12/03/2024 Dentist @ High Street @ True @ False @ False @ False @ False\r\n");

    QTest::mouseClick(&DayButton(12), Qt::LeftButton);
    EXPECT_EQ(BalloonText(), QStringLiteral("Tuesday, 12 March 2024\n10:00 Dentist @ High Street"));
}

TEST_F(MainFrmTest, DaysWithAppointmentsAreBoldAndSpokenAsDatesWithTheirCount)
{
    AppendAppointment(state, "Dentist", "", "09:30", "12/03/2024", {});
    AppendAppointment(state, "Tea", "", "16:00", "12/03/2024", {});
    AppendAppointment(state, "Next month", "", "16:00", "13/04/2024", {});
    state.StartOfWeek = 2;
    Open(Day(2024, 3, 15, 10, 30));

    EXPECT_TRUE(DayButton(12).font().bold());
    EXPECT_FALSE(DayButton(13).font().bold());
    EXPECT_EQ(DayButton(12).text(), QStringLiteral("12"));
    EXPECT_EQ(DayButton(12).accessibleName(), QStringLiteral("Tuesday, 12 March 2024"));
    // The 12th is three days before the clock's 15th.
    EXPECT_EQ(DayButton(12).accessibleDescription(), QStringLiteral("3 days ago, 2 appointments, F2 lists them to change or delete"));
    EXPECT_EQ(DayButton(15).accessibleDescription(), QStringLiteral("Today, no appointments"));
    EXPECT_EQ(Control<QLabel>(QStringLiteral("DayLbl(0)")).accessibleName(), QStringLiteral("Monday"));
    EXPECT_EQ(Control<QLabel>(QStringLiteral("DayLbl(6)")).accessibleName(), QStringLiteral("Sunday"));

    MonthCombo().setCurrentIndex(3);
    // setCurrentIndex alone does not send activated, which Qt sends only for a user's choice, so
    // it is sent by hand to make the calendar show April.
    emit MonthCombo().activated(3);
    EXPECT_TRUE(DayButton(13).font().bold());
    EXPECT_FALSE(DayButton(12).font().bold());
    // From 15 March to 13 April is 16 days left in March plus 13, which makes 29.
    EXPECT_EQ(DayButton(13).accessibleDescription(), QStringLiteral("29 days from now, 1 appointment, F2 lists them to change or delete"));

    // A day given its first appointment is bold once the dialog has closed.
    WhenShownModal<AddFrm>([](AddFrm& dialog) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("OKButt")), Qt::LeftButton);
    });
    QTest::mouseClick(&DayButton(20), Qt::RightButton);
    // Waited for, since the day turns bold only after the dialog has closed.
    EXPECT_TRUE(WaitUntil([] { return DayButton(20).font().bold(); }));
}

// What the menu key sends: a request for the focused control's menu.
void PressMenuKey(QWidget& control)
{
    control.setFocus();
    const QPoint at = control.rect().center();
    // Sent with the Keyboard reason at the control's centre, as a press of the menu key is.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, control.mapToGlobal(at));
    QCoreApplication::sendEvent(&control, &request);
}

TEST_F(MainFrmTest, TheMenuKeyOnADayAddsToItAndElsewherePopsUpTheTraysMenu)
{
    MainFrm& calendar = Open(Day(2024, 3, 15, 10, 30));
    std::vector<QPoint> menus;
    // Each request for the tray's menu is recorded with its position.
    QObject::connect(&owner, &HiddenFrm::TaskMenuWanted, [&](const QPoint& at) { menus.push_back(at); });

    PressMenuKey(MonthCombo());
    YearScroll().setFocus();
    QTest::keyClick(&YearScroll(), Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_TRUE(calendar.frameGeometry().contains(menus[0]));
    // The request from the menu key only needs to lie inside the calendar, while the one from
    // Shift+F10 must be at the spinner's centre.
    EXPECT_EQ(menus[1], YearScroll().mapToGlobal(YearScroll().rect().center()));

    // The year box keeps its own menu.
    PressMenuKey(YearText());
    // The year box's request opens its edit menu and asks for no tray menu; the edit menu is
    // closed if it opened.
    EXPECT_EQ(menus.size(), 2u);
    if (QWidget* editMenu = QApplication::activePopupWidget())
        editMenu->close();

    std::vector<QString> titles;
    const auto takeTitle = [&](AddFrm& dialog) {
        titles.push_back(dialog.windowTitle());
        dialog.reject();
    };
    // A handler is set up again before each dialog, one per opening; it records the title and
    // cancels.
    WhenShownModal<AddFrm>(takeTitle);
    PressMenuKey(DayButton(12));
    ASSERT_TRUE(WaitUntil([&] { return titles.size() == 1 && QApplication::activeModalWidget() == nullptr; }));
    WhenShownModal<AddFrm>(takeTitle);
    DayButton(20).setFocus();
    QTest::keyClick(&DayButton(20), Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(WaitUntil([&] { return titles.size() == 2 && QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(titles,
        (std::vector<QString> { "Add reminder for Tuesday, 12 March 2024", "Add reminder for Wednesday, 20 March 2024" }));
    // Menu requests on days open the add dialog and send no tray menu.
    EXPECT_EQ(menus.size(), 2u);
}

// Up on the spinner is the previous year and Down the next, as its arrows;
// Home goes to today but in the year box; Escape takes a balloon away, and
// then closes the calendar.
TEST_F(MainFrmTest, YearByKeysHomeToTodayEscapeTakesTheBalloonAwayThenCloses)
{
    MainFrm& calendar = Open(Day(2024, 3, 15, 10, 30));
    QApplication::setActiveWindow(&calendar);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&calendar));
    // StrongFocus lets the spinner take focus from the keyboard as well as from a click.
    EXPECT_EQ(YearScroll().focusPolicy(), Qt::StrongFocus);
    YearScroll().setFocus();
    QTest::keyClick(&YearScroll(), Qt::Key_Down);
    EXPECT_EQ(YearText().text(), QStringLiteral("2025"));
    QTest::keyClick(&YearScroll(), Qt::Key_Up);
    QTest::keyClick(&YearScroll(), Qt::Key_Up);
    EXPECT_EQ(YearText().text(), QStringLiteral("2023"));
    EXPECT_EQ(state.CurrentDate, Day(2023, 3, 15, 10, 30));

    YearText().setFocus();
    YearText().setCursorPosition(4);
    // Home in the year box only moves the cursor and leaves the date alone.
    QTest::keyClick(&YearText(), Qt::Key_Home);
    EXPECT_EQ(YearText().cursorPosition(), 0);
    EXPECT_EQ(state.CurrentDate, Day(2023, 3, 15, 10, 30));

    // The clock moves to a new day, and Home on the month combo must follow it to the 16th.
    clock.Set(Day(2024, 3, 16, 7, 45));
    MonthCombo().setFocus();
    QTest::keyClick(&MonthCombo(), Qt::Key_Home);
    EXPECT_EQ(state.CurrentDate, Day(2024, 3, 16, 7, 45));
    EXPECT_EQ(YearText().text(), QStringLiteral("2024"));
    EXPECT_EQ(MonthCombo().currentText(), QStringLiteral("March"));

    DayButton(9).setFocus();
    QTest::keyClick(&DayButton(9), Qt::Key_Space);
    ASSERT_TRUE(QToolTip::isVisible());
    // The first Escape takes the balloon away and leaves the calendar open; the second unloads it.
    QTest::keyClick(&DayButton(9), Qt::Key_Escape);
    EXPECT_TRUE(WaitUntil([] { return !QToolTip::isVisible(); }));
    EXPECT_TRUE(calendar.isVisible());
    QTest::keyClick(&DayButton(9), Qt::Key_Escape);
    EXPECT_EQ(LoadedMainFrm(), nullptr);
}

// The year box took "2004x" by its leading number; with the month name it
// makes no date, and a click has nothing to act on.
TEST_F(MainFrmTest, ClickOnACellThatMakesNoDateDoesNothing)
{
    Open(Day(2004, 9, 1, 8, 0));
    // "2004x" is set in the year box before the current date, so the date set next is the one that
    // must stay.
    YearText().setText(QStringLiteral("2004x"));
    state.CurrentDate = Day(2004, 9, 20, 7, 0);

    QTest::mouseClick(&DayButton(9), Qt::LeftButton);
    QTest::mouseClick(&DayButton(9), Qt::RightButton);
    // Lets any queued balloon or dialog appear before the checks.
    QCoreApplication::processEvents();

    EXPECT_FALSE(QToolTip::isVisible());
    EXPECT_EQ(state.CurrentDate, Day(2004, 9, 20, 7, 0));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The spinner's years after 2050 stay in the year box, so a click on a day
// gets the year the grid was drawn for.
TEST_F(MainFrmTest, YearsAfter2050AreYearsAClickCanUse)
{
    Open(Day(2024, 3, 15, 10, 30));
    YearScroll().setValue(2060);
    EXPECT_EQ(YearText().text(), QStringLiteral("2060"));

    QTest::mouseClick(&DayButton(9), Qt::LeftButton);
    // The click takes the year shown in the year box, 2060, with the grid's month and the clicked
    // day.
    EXPECT_EQ(state.CurrentDate, Day(2060, 3, 9));
    EXPECT_TRUE(BalloonText().startsWith(QStringLiteral("Tuesday, 9 March 2060\n")));

    YearScroll().setValue(YearScroll().maximum());
    // The spinner's maximum shows as 2100.
    EXPECT_EQ(YearText().text(), QStringLiteral("2100"));
}

TEST_F(MainFrmTest, DoubleClickOnTheBackgroundGoesBackToToday)
{
    MainFrm& calendar = Open(Day(2024, 3, 15, 10, 30));
    YearScroll().setValue(2027);
    QTest::mouseClick(&DayButton(4), Qt::LeftButton);
    YearText().setText(QStringLiteral("2030"));
    clock.Set(Day(2024, 3, 16, 7, 45));

    // Double clicks on a weekday letter or on a day button do not go to today; the date stays at
    // the 4th clicked in 2027, and the year box's 2030 does not change it either.
    QTest::mouseDClick(&Control<QLabel>(QStringLiteral("DayLbl(0)")), Qt::LeftButton);
    QTest::mouseDClick(&DayButton(5), Qt::LeftButton);
    EXPECT_EQ(state.CurrentDate, Day(2027, 3, 4));

    // A double click on the bare background, two pixels in from the corner, goes to the clock's
    // new today.
    QTest::mouseDClick(&calendar, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(state.CurrentDate, Day(2024, 3, 16, 7, 45));
    EXPECT_EQ(MonthCombo().currentText(), QStringLiteral("March"));
    EXPECT_EQ(YearText().text(), QStringLiteral("2024"));
    EXPECT_TRUE(DayButton(16).isDefault());
}

TEST_F(MainFrmTest, ClosedAndOpenedAgainItShowsTheCurrentMonth)
{
    MainFrm& first = Open(Day(2024, 3, 15, 10, 30));
    MonthCombo().setFocus();
    QTest::keyClick(&MonthCombo(), Qt::Key_Down);
    ASSERT_EQ(MonthCombo().currentText(), QStringLiteral("April"));

    first.close();
    EXPECT_EQ(LoadedMainFrm(), nullptr);
    // The closed calendar's deletion is run so that the next Open builds a fresh one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    Open(Day(2024, 3, 15, 11, 0));
    EXPECT_EQ(MonthCombo().currentText(), QStringLiteral("March"));
    EXPECT_EQ(state.CurrentDate, Day(2024, 3, 15, 11, 0));
    EXPECT_TRUE(DayButton(15).isDefault());
}

TEST_F(MainFrmTest, ACalendarBuiltAheadOpensOnTheDayItIsShownAndTheNextOneIsBuiltOnceItCloses)
{
    state.CurrentDate = Day(2024, 2, 1, 0, 0);
    // The calendar built ahead appears only later, hence the wait for it.
    KeepMainFrmReady(owner);
    ASSERT_TRUE(WaitUntil([] { return Calendars().size() == 1; }));
    MainFrm* ready = Calendars().front();
    EXPECT_FALSE(ready->isVisible());
    EXPECT_EQ(LoadedMainFrm(), nullptr);
    // Built ahead, it changes nothing the other windows share.
    EXPECT_EQ(state.CurrentDate, Day(2024, 2, 1, 0, 0));

    // Shown the next year, it opens on that day, with that year's spinner.
    const Date later = Day(2025, 1, 2, 9, 0);
    MainFrm& calendar = Open(later);
    EXPECT_EQ(&calendar, ready);
    EXPECT_EQ(state.CurrentDate, later);
    EXPECT_EQ(MonthCombo().currentText(), QStringLiteral("January"));
    EXPECT_EQ(YearText().text(), QStringLiteral("2025"));
    EXPECT_EQ(YearScroll().value(), 2025);
    EXPECT_TRUE(DayButton(2).isDefault());

    calendar.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Once the shown calendar is closed and deleted, a single calendar exists again: a new one
    // built ahead.
    ASSERT_TRUE(WaitUntil([] { return Calendars().size() == 1; }));
    EXPECT_EQ(LoadedMainFrm(), nullptr);

    // The run's end takes the one built ahead away, and builds no other.
    owner.Load();
    owner.close();
    ASSERT_TRUE(owner.IsUnloaded());
    QTest::qWait(50);
    EXPECT_TRUE(Calendars().empty());
}

} // namespace
} // namespace pebble

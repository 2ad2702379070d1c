#pragma once

#include <array>
#include <optional>

#include <QWidget>

#include "core/calendar/MonthLayout.h"
#include "core/common/Date.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace pebble {

class HiddenFrm;

// The month calendar by the tray: a month selector, a year box and a year
// spinner over a grid of day buttons. A left click on a day shows the day's
// appointments in a balloon, a right press opens the add dialog for it, and
// a double click on the background goes back to today. The month shown
// follows the owner's CurrentDate.
class MainFrm final : public QWidget {
    Q_OBJECT

public:
    // Today's date and time, its month and year in the controls, the grid
    // drawn for it, and the focus on today.
    void GoToToday();
    // The same for another day, which becomes CurrentDate.
    void GoToDay(Date day);
    // The balloon of the day on button `index`, which becomes CurrentDate.
    void ShowTodaysAppointments(int index);
    // Each day of the month shown says what it holds: its caption in bold
    // when it has an appointment, and to a screen reader its date, how far
    // it lies from today and how many appointments it has.
    void MarkDays();

protected:
    void closeEvent(QCloseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend MainFrm& LoadMainFrm(HiddenFrm& owner);
    friend void KeepMainFrmReady(HiddenFrm& owner);
    explicit MainFrm(HiddenFrm& owner);
    static void BuildReady();
    static void BuildReadyWhenIdle();

    void CreateControls();
    void Form_Load();
    void DrawMonth();
    void PlaceWindow();
    std::optional<Date> DayOfButton(int index) const;
    void FocusDay(Date day);
    void MoveFocusByDays(int index, int days);
    void ShowFocus(QPushButton& button, bool focused);

    void MonthCombo_Click();
    void YearScroll_Change();
    void YearText_Change();
    void DateButt_Click(int index);
    void DateButt_MouseDown(int index, Qt::MouseButton button);
    // A double click or F2 on a day lists its appointments to change or delete.
    void DateButt_DblClick(int index);
    void Appointments_Loaded();
    void Escape_Press();

    HiddenFrm& owner_;
    // The button and the day of the last day's balloon shown.
    int balloonButton_ = -1;
    Date balloonDay_;
    // The window's designed top and height in twips, as DrawMonth set them.
    int topTwips_ = 0;
    int heightTwips_ = 0;
    // The first of the month the grid shows.
    Date shownMonth_;

    QComboBox* MonthCombo = nullptr;
    QLineEdit* YearText = nullptr;
    // Holds the year itself: its up arrow lowers the value, which is the
    // previous year, as the arrow of a year spinner should be.
    QScrollBar* YearScroll = nullptr;
    std::array<QLabel*, GridColumnCount> DayLbl {};
    std::array<QPushButton*, GridCellCount> DateButt {};
};

// The calendar window, one at most. Loading it shows nothing yet; it opens on
// today's month.
MainFrm& LoadMainFrm(HiddenFrm& owner);
// From now on a calendar is built ahead whenever the program is idle and
// none is loaded, so that a click only fills it for today and shows it. The
// one built ahead is no loaded calendar; the end of the owner's run ends it.
void KeepMainFrmReady(HiddenFrm& owner);
// The calendar as the tray's click and a second start show it: loaded, or on
// today again when it was loaded already, with the focus on today.
MainFrm& LoadMainFrmOnToday(HiddenFrm& owner);
// The loaded calendar, or nothing. Its close box destroys it.
MainFrm* LoadedMainFrm();
// Closes and destroys the calendar if it is loaded.
void UnloadMainFrm();

} // namespace pebble

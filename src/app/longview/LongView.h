#pragma once

#include <array>

#include <QWidget>

#include "core/longview/LongViewLayout.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace pebble {

class HiddenFrm;

// The long view: up to seven days from CurrentDate, each a button with the
// date over the text of its appointments, browsed by month, year and day. An
// ordinary window in the taskbar, laid out again at every change of its
// size: a day with more appointments than it has room for shows "+N more",
// and all of them in its tooltip. A right press on a row adds an appointment
// to that row's day; a click on one of its appointments opens it for a
// change, and F2 or a double click on the row lists the day's appointments
// to change or delete.
class LongView final : public QWidget {
    Q_OBJECT

public:
    explicit LongView(HiddenFrm& owner);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateControls();
    void Form_Load();
    void GoToToday();
    void LayoutDays();
    void SyncDayScroll();
    void DayButt_MouseDown(int index, Qt::MouseButton button);
    // A double click or F2 on a row lists its day's appointments to change or delete.
    void DayButt_DblClick(int index);
    // A left click on an appointment's line under a row opens it for a change.
    void AppLabel_Click(int row, int y);
    int AppointmentLineAt(int row, int y) const;
    void DayScroll_Change();
    void MonthCombo_Click();
    void YearScroll_Change();
    void YearText_Change();

    HiddenFrm& owner_;

    QComboBox* MonthCombo = nullptr;
    QLineEdit* YearText = nullptr;
    QScrollBar* YearScroll = nullptr;
    QScrollBar* DayScroll = nullptr;
    std::array<QPushButton*, LongViewRowCount> DayButt {};
    std::array<QLabel*, LongViewRowCount> DayLabel {};
    std::array<QLabel*, LongViewRowCount> AppLabel {};

    // True while SyncDayScroll sets the day scroll bar, whose change must
    // then not move CurrentDate.
    bool SettingDayScroll = false;
    // What the last layout put in the rows, for a right press to read.
    LongViewLayout shown_;
};

// Opens the long view, modeless, unless it is already visible; there is one
// at most. Closing it destroys it, and it stays open after Quit.
void ShowLongView(HiddenFrm& owner);

} // namespace pebble

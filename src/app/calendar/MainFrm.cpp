#include "app/calendar/MainFrm.h"

#include <algorithm>
#include <utility>

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>

#include "app/calendar/DayBalloon.h"
#include "app/common/ContextMenuKey.h"
#include "app/common/DialogFrame.h"
#include "app/common/QtText.h"
#include "app/common/TrayCornerPlacement.h"
#include "app/common/Twips.h"
#include "app/editing/AddFrm.h"
#include "app/editing/UndoSteps.h"
#include "app/find/FindFrm.h"
#include "app/owner/HiddenFrm.h"
#include "app/owner/OwnerTrayIcon.h"
#include "core/calendar/CalendarYearBox.h"
#include "core/calendar/DateFromGridButton.h"
#include "core/calendar/MonthAppointmentCounts.h"
#include "core/common/DateText.h"
#include "core/longview/MonthYearMoves.h"
#include "core/longview/YearBox.h"
#include "core/store/DayAgenda.h"

namespace pebble {

namespace {

// The window's designed left edge and width, in twips; DrawMonth gives its
// top and height. Those are outer sizes: of the 3420 twips of a six-row month
// the sixth row ends 3060 twips down the inside, with a margin below it like
// the one on the left, and the title bar and frame take the other 360.
// A window manager's title bar, with its icon and buttons, cut the title of
// the designed width short (openbox showed "pebb… NAL"): the window is wider
// by 450 twips, its right edge where it was and its controls centred in it.
constexpr int widening = 450;
constexpr int designedLeft = 12600 - widening;
constexpr int designedWidth = 2700 + widening;
constexpr int titleBarAndFrameHeight = 360;
constexpr int contentLeft = widening / 2;

constexpr int gridLeft = contentLeft + 120;
constexpr int gridTop = 840;
constexpr int gridPitch = 360;
constexpr int dayButtonSize = 300;

// Each weekday letter is centred over its column, whatever its width.
constexpr int dayLabelTop = 600;
constexpr int dayLabelHeight = 240;

QPointer<MainFrm> loadedMainFrm;
// A calendar built ahead, hidden and not loaded yet, for the owner it is kept
// ready for.
QPointer<MainFrm> readyMainFrm;
QPointer<HiddenFrm> keptReadyFor;

} // namespace

// What a calendar's first show costs beyond filling it and mapping it:
// building its controls, Qt's styles and fonts, and its native window.
void MainFrm::BuildReady()
{
    if (keptReadyFor == nullptr || keptReadyFor->IsUnloaded() || loadedMainFrm != nullptr || readyMainFrm != nullptr)
        return;
    readyMainFrm = new MainFrm(*keptReadyFor);
    readyMainFrm->ensurePolished();
    readyMainFrm->winId();
}

// Once nothing else waits, so that no click waits on it.
void MainFrm::BuildReadyWhenIdle()
{
    if (keptReadyFor != nullptr)
        QTimer::singleShot(0, keptReadyFor.data(), &MainFrm::BuildReady);
}

MainFrm::MainFrm(HiddenFrm& owner)
    : owner_(owner)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(FixedToolWindow);
    setWindowTitle(QStringLiteral("pebbleJOURNAL"));
    CreateControls();
}

void MainFrm::CreateControls()
{
    MonthCombo = new QComboBox(this);
    MonthCombo->setObjectName(QStringLiteral("MonthCombo"));
    MonthCombo->setGeometry(PixelRect(contentLeft + 120, 120, 1335, 315));
    // A list without an edit field has no menu of its own; the window's is
    // the tray's.
    MonthCombo->setContextMenuPolicy(Qt::NoContextMenu);
    MonthCombo->setAccessibleName(QStringLiteral("Month"));

    YearText = new QLineEdit(this);
    YearText->setObjectName(QStringLiteral("YearText"));
    YearText->setGeometry(PixelRect(contentLeft + 1680, 120, 615, 285));
    YearText->setAccessibleName(QStringLiteral("Year"));

    YearScroll = new QScrollBar(Qt::Vertical, this);
    YearScroll->setObjectName(QStringLiteral("YearScroll"));
    YearScroll->setGeometry(PixelRect(contentLeft + 2280, 120, 255, 255));
    YearScroll->setPageStep(1);
    // A spinner the keyboard reaches: Up is the previous year, Down the next,
    // as its arrows. Its own scrolling menu has no use on a spinner.
    YearScroll->setFocusPolicy(Qt::StrongFocus);
    YearScroll->setContextMenuPolicy(Qt::NoContextMenu);
    YearScroll->setAccessibleName(QStringLiteral("Previous or next year"));

    const QFont dayFont = DesignFont();
    for (int i = 0; i < GridColumnCount; ++i) {
        DayLbl[i] = new QLabel(this);
        DayLbl[i]->setObjectName(QStringLiteral("DayLbl(%1)").arg(i));
        DayLbl[i]->setFont(dayFont);
        DayLbl[i]->setAlignment(Qt::AlignCenter);
        DayLbl[i]->setGeometry(PixelRect(gridLeft + gridPitch * i, dayLabelTop, dayButtonSize, dayLabelHeight));
    }
    for (int i = 0; i < GridCellCount; ++i) {
        QPushButton* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("DateButt(%1)").arg(i));
        button->setGeometry(PixelRect(gridLeft + gridPitch * (i % GridColumnCount),
            gridTop + gridPitch * (i / GridColumnCount), dayButtonSize, dayButtonSize));
        button->setFont(dayFont);
        QPalette palette = button->palette();
        palette.setColor(QPalette::Button, palette.color(QPalette::Light));
        button->setPalette(palette);
        button->installEventFilter(this);
        connect(button, &QPushButton::clicked, this, [this, i] { DateButt_Click(i); });
        DateButt[i] = button;
    }

    // A pick in the list runs its handler even when the month stays, as the
    // long view may have moved CurrentDate meanwhile. GoToToday, the one that
    // sets the list from code, draws the month itself.
    connect(MonthCombo, &QComboBox::activated, this, &MainFrm::MonthCombo_Click);
    connect(YearScroll, &QScrollBar::valueChanged, this, &MainFrm::YearScroll_Change);
    connect(YearText, &QLineEdit::textChanged, this, &MainFrm::YearText_Change);

    // Home goes back to today from anywhere but the year box, whose cursor it
    // moves. Escape is a shortcut too: Qt takes a balloon away at any key
    // press, and only a shortcut comes before that.
    connect(new QShortcut(QKeySequence(Qt::Key_Home), this), &QShortcut::activated, this, &MainFrm::GoToToday);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &MainFrm::Escape_Press);
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] { ShowFindFrm(owner_); });

    for (int month = 1; month <= 12; ++month)
        MonthCombo->addItem(ToQString(MonthName(month)));
    AddUndoShortcuts(*this, owner_);
}

// At the load, which may come long after the controls were built: the years
// and the month are those of the day the calendar opens.
void MainFrm::Form_Load()
{
    const YearRange years = YearScrollRange(owner_.Time().Now());
    YearScroll->setRange(years.First, years.Last);
    GoToToday();
    connect(&owner_, &HiddenFrm::TableChanged, this, &MainFrm::Appointments_Loaded);
}

void MainFrm::GoToToday()
{
    const Date now = owner_.Time().Now();
    GoToDay(now);
    FocusDay(now);
}

void MainFrm::GoToDay(Date day)
{
    JournalState& state = owner_.State();
    state.CurrentDate = day;
    MonthCombo->setCurrentIndex(state.CurrentDate.Month() - 1);
    YearScroll->setValue(state.CurrentDate.Year());
    // The spinner writes the year box only when its value changes, and the
    // box may hold a year typed since.
    YearText->setText(ToQString(YearTextFromScroll(YearScroll->value())));
    DrawMonth();
}

void MainFrm::DrawMonth()
{
    const JournalState& state = owner_.State();
    const MonthLayout layout = ComputeMonthLayout(state.CurrentDate, state.StartOfWeek, owner_.Time().Now());
    const int firstWeekday = static_cast<int>(state.StartOfWeek == 1 ? Weekday::Sunday : Weekday::Monday);
    for (int i = 0; i < GridColumnCount; ++i) {
        DayLbl[i]->setText(ToQString(layout.HeaderLetters[i]));
        // A letter alone says little when heard.
        DayLbl[i]->setAccessibleName(ToQString(WeekdayName(static_cast<Weekday>((firstWeekday + i) % GridColumnCount))));
    }
    for (int i = 0; i < GridCellCount; ++i) {
        const GridCell& cell = layout.Cells[i];
        QPushButton& button = *DateButt[i];
        if (cell.Text) {
            button.setText(ToQString(cell.Text->Caption));
            button.setToolTip(ToQString(cell.Text->ToolTipText));
        }
        button.setDefault(cell.Default);
        button.setHidden(!cell.Visible);
    }
    shownMonth_ = state.CurrentDate.AddDays(1 - state.CurrentDate.Day()).Midnight();
    MarkDays();
    topTwips_ = layout.Top;
    heightTwips_ = layout.Height;
    PlaceWindow();
}

void MainFrm::MarkDays()
{
    const MonthAppointmentCounts counts = CountMonthAppointments(owner_.State(), shownMonth_);
    // The visible buttons hold the days of the month in order.
    int day = 0;
    for (QPushButton* button : DateButt) {
        if (button->isHidden())
            continue;
        ++day;
        const bool bold = counts[day] > 0;
        if (button->font().bold() != bold) {
            QFont font = button->font();
            font.setBold(bold);
            button->setFont(font);
        }
        button->setAccessibleName(ToQString(LongDateText(shownMonth_.AddDays(day - 1))));
        const QString howFar = button->toolTip().trimmed();
        QString count = ToQString(AppointmentCountText(counts[day]));
        if (counts[day] > 0)
            count += QStringLiteral(", F2 lists them to change or delete");
        button->setAccessibleDescription(howFar.isEmpty() ? count : howFar + QStringLiteral(", ") + count);
    }
}

void MainFrm::PlaceWindow()
{
    setFixedSize(PixelSize(designedWidth, heightTwips_ - titleBarAndFrameHeight));
    PlaceByTrayCorner(*this, QRect(designedLeft, topTwips_, designedWidth, heightTwips_), OwnerTrayIconPlace(owner_));
}

std::optional<Date> MainFrm::DayOfButton(int index) const
{
    GridVisibility shown {};
    for (int i = 0; i < GridCellCount; ++i)
        shown[i] = !DateButt[i]->isHidden();
    return DateFromGridButton(index, MonthCombo->currentText().toStdString(), YearText->text().toStdString(), shown);
}

// The focus goes to the day's button when the grid shows its month.
void MainFrm::FocusDay(Date day)
{
    if (day.Year() != shownMonth_.Year() || day.Month() != shownMonth_.Month())
        return;
    const auto first
        = std::find_if(DateButt.begin(), DateButt.end(), [](const QPushButton* button) { return !button->isHidden(); });
    const auto index = static_cast<std::size_t>(first - DateButt.begin()) + static_cast<std::size_t>(day.Day() - 1);
    if (index < DateButt.size())
        DateButt[index]->setFocus(Qt::OtherFocusReason);
}

// Up and Down go a week back and on, Left and Right a day, into the month
// before or after as far as the year spinner reaches.
void MainFrm::MoveFocusByDays(int index, int days)
{
    const std::optional<Date> from = DayOfButton(index);
    if (!from)
        return;
    const Date to = from->AddDays(days);
    if (to.Year() != shownMonth_.Year() || to.Month() != shownMonth_.Month()) {
        if (to.Year() < YearScroll->minimum() || to.Year() > YearScroll->maximum())
            return;
        GoToDay(to);
    }
    FocusDay(to);
}

// The day with the focus is filled in the selection's colours: today's mark
// is the default button's heavier frame, and the two must not look alike.
void MainFrm::ShowFocus(QPushButton& button, bool focused)
{
    QPalette palette = button.palette();
    const QPalette plain = this->palette();
    palette.setColor(QPalette::Button, focused ? plain.color(QPalette::Highlight) : plain.color(QPalette::Light));
    palette.setColor(
        QPalette::ButtonText, focused ? plain.color(QPalette::HighlightedText) : plain.color(QPalette::ButtonText));
    button.setPalette(palette);
}

void MainFrm::MonthCombo_Click()
{
    JournalState& state = owner_.State();
    state.CurrentDate = MoveToMonth(state.CurrentDate, MonthCombo->currentIndex());
    DrawMonth();
}

void MainFrm::YearScroll_Change()
{
    YearText->setText(ToQString(YearTextFromScroll(YearScroll->value())));
    JournalState& state = owner_.State();
    state.CurrentDate = MoveToYear(state.CurrentDate, YearScroll->value());
    DrawMonth();
}

void MainFrm::YearText_Change()
{
    if (const auto replacement = CalendarYearBoxReplacement(YearText->text().toStdString(), owner_.Time().Now()))
        YearText->setText(ToQString(*replacement));
}

void MainFrm::DateButt_Click(int index)
{
    ShowTodaysAppointments(index);
}

void MainFrm::ShowTodaysAppointments(int index)
{
    const std::optional<Date> day = DayOfButton(index);
    if (!day)
        return;
    JournalState& state = owner_.State();
    state.CurrentDate = *day;
    balloonButton_ = index;
    balloonDay_ = *day;
    ShowDayBalloon(*DateButt[index], LongDateText(*day), DayAppointmentsText(state, *day));
}

// A day's balloon on the screen shows the day's appointments as the file
// holds them now.
void MainFrm::Appointments_Loaded()
{
    MarkDays();
    if (balloonButton_ >= 0 && DayBalloonShowing())
        ShowDayBalloon(*DateButt[balloonButton_], LongDateText(balloonDay_),
            DayAppointmentsText(owner_.State(), balloonDay_));
}

void MainFrm::DateButt_MouseDown(int index, Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    const std::optional<Date> day = DayOfButton(index);
    if (!day)
        return;
    owner_.State().CurrentDate = *day;
    // The dialog opens from the event loop, not inside this press: Quit may
    // destroy this window while the dialog stays open.
    QMetaObject::invokeMethod(
        &owner_,
        [&owner = owner_] {
            ShowAddFrm(owner);
            if (MainFrm* calendar = LoadedMainFrm())
                calendar->MarkDays();
        },
        Qt::QueuedConnection);
}

void MainFrm::DateButt_DblClick(int index)
{
    const std::optional<Date> day = DayOfButton(index);
    if (!day)
        return;
    if (DayBalloonShowing())
        HideDayBalloon();
    ShowDayInFindFrm(owner_, *day);
}

void MainFrm::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (DayBalloonShowing())
        HideDayBalloon();
    if (loadedMainFrm == this) {
        loadedMainFrm = nullptr;
        BuildReadyWhenIdle();
    }
}

void MainFrm::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && childAt(event->position().toPoint()) == nullptr)
        GoToToday();
}

// Escape takes a day's balloon away, and without one closes the calendar,
// which is a pop-up of the tray.
void MainFrm::Escape_Press()
{
    if (DayBalloonShowing())
        HideDayBalloon();
    else
        close();
}

// Enter presses the day button that has the focus, and anywhere else the
// default one, today's.
void MainFrm::keyPressEvent(QKeyEvent* event)
{
    if (ShiftF10AsMenuKey(*this, *event))
        return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        const auto isDefault = [](const QPushButton* button) { return button->isDefault() && !button->isHidden(); };
        const auto today = std::find_if(DateButt.begin(), DateButt.end(), isDefault);
        QPushButton* pressed = focused != nullptr ? focused : today != DateButt.end() ? *today : nullptr;
        if (pressed != nullptr) {
            pressed->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

// The menu key or Shift+F10 away from a day and from the year box pops up
// the tray's menu, which the keyboard cannot reach at the icon.
void MainFrm::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Keyboard)
        owner_.PopUpTaskMenu(event->globalPos());
}

// The frame around the window is known once it is on the screen. Each
// showing starts on the day it shows, today's at an opening.
void MainFrm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    PlaceWindow();
    FocusDay(owner_.State().CurrentDate);
}

bool MainFrm::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = std::find(DateButt.begin(), DateButt.end(), watched);
    if (found == DateButt.end())
        return QWidget::eventFilter(watched, event);
    const int index = static_cast<int>(found - DateButt.begin());
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        ShowFocus(**found, event->type() == QEvent::FocusIn);
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int week = GridColumnCount;
        const int days = key->modifiers() != Qt::NoModifier ? 0
            : key->key() == Qt::Key_Up                      ? -week
            : key->key() == Qt::Key_Down                    ? week
            : key->key() == Qt::Key_Left                    ? -1
            : key->key() == Qt::Key_Right                   ? 1
                                                            : 0;
        if (days != 0) {
            MoveFocusByDays(index, days);
            return true;
        }
    }
    if (ListsTheDay(*event)) {
        DateButt_DblClick(index);
        return true;
    }
    // The menu key or Shift+F10 on a day does what the right press does.
    const ControlPress press = PressOf(*event);
    if (press.button)
        DateButt_MouseDown(index, *press.button);
    // The day's own tooltip would take the balloon's place as the pointer moves on.
    return press.swallowed || (event->type() == QEvent::ToolTip && DayBalloonShowing());
}

MainFrm& LoadMainFrm(HiddenFrm& owner)
{
    if (loadedMainFrm == nullptr) {
        if (readyMainFrm != nullptr && &readyMainFrm->owner_ == &owner)
            loadedMainFrm = std::exchange(readyMainFrm, nullptr);
        else
            loadedMainFrm = new MainFrm(owner);
        loadedMainFrm->Form_Load();
    }
    return *loadedMainFrm;
}

void KeepMainFrmReady(HiddenFrm& owner)
{
    keptReadyFor = &owner;
    // Once the run ends no calendar opens again, and none outlives its owner.
    const auto stop = [] {
        keptReadyFor = nullptr;
        delete readyMainFrm.data();
    };
    QObject::connect(&owner, &HiddenFrm::TrayIconRemoved, &owner, stop);
    QObject::connect(&owner, &HiddenFrm::Unloaded, &owner, stop);
    QObject::connect(&owner, &QObject::destroyed, stop);
    MainFrm::BuildReadyWhenIdle();
}

MainFrm& LoadMainFrmOnToday(HiddenFrm& owner)
{
    if (loadedMainFrm != nullptr) {
        loadedMainFrm->GoToToday();
        return *loadedMainFrm;
    }
    return LoadMainFrm(owner);
}

MainFrm* LoadedMainFrm()
{
    return loadedMainFrm;
}

void UnloadMainFrm()
{
    if (loadedMainFrm != nullptr)
        loadedMainFrm->close();
}

} // namespace pebble

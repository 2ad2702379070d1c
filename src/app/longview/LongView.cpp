#include "app/longview/LongView.h"

#include <algorithm>
#include <vector>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>

#include "app/common/ContextMenuKey.h"
#include "app/common/DialogFrame.h"
#include "app/common/OnScreenPlacement.h"
#include "app/common/ProgramIcon.h"
#include "app/common/QtText.h"
#include "app/common/Twips.h"
#include "app/editing/AddFrm.h"
#include "app/editing/UndoSteps.h"
#include "app/find/FindFrm.h"
#include "app/owner/HiddenFrm.h"
#include "core/common/DateText.h"
#include "core/longview/DateFromLongViewRow.h"
#include "core/longview/DayScroll.h"
#include "core/longview/MonthYearMoves.h"
#include "core/longview/YearBox.h"
#include "core/store/DayAgenda.h"

namespace pebble {

namespace {

constexpr int designLeft = 3210;
constexpr int designTop = 450;
constexpr int designInnerWidth = 7455;
constexpr int designInnerHeight = 8535;
// The day scroll bar runs down the window to this height of its design.
constexpr int dayScrollBottom = 600 + 7815;

// A day's agenda separates its lines with CR LF; a label breaks at LF.
QString AgendaLabelText(const std::string& agenda)
{
    return ToQString(agenda).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

LongView::LongView(HiddenFrm& owner)
    : QWidget(nullptr, Qt::Window)
    , owner_(owner)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("pebbleJOURNAL - Long view"));
    setWindowIcon(ProgramIcon());
    setFont(DesignFont());
    resize(PixelSize(designInnerWidth, designInnerHeight));
    CreateControls();
    // Every day of the seven has room for a line at least; the label holds
    // one line of its design caption yet.
    const int lineHeight = Twips(AppLabel[0]->heightForWidth(Pixels(AppLabelWidth)));
    setMinimumHeight(Pixels(InnerHeightForOneLineRows(lineHeight)) + 1);
    Form_Load();
    PlaceOnScreen(*this, designLeft, designTop);
    // The rows show the table as it is now, after a change from any window
    // or a load of an outside edit.
    connect(&owner_, &HiddenFrm::TableChanged, this, &LongView::LayoutDays);
}

void LongView::CreateControls()
{
    // First in the tab order, so that the arrow keys move through the days.
    DayScroll = new QScrollBar(Qt::Vertical, this);
    DayScroll->setGeometry(PixelRect(7080, 600, 255, dayScrollBottom - 600));
    DayScroll->setFocusPolicy(Qt::StrongFocus);
    DayScroll->setContextMenuPolicy(Qt::NoContextMenu);
    DayScroll->setAccessibleName(QStringLiteral("Day of the month"));
    DayScroll->setPageStep(1);

    MonthCombo = new QComboBox(this);
    MonthCombo->setGeometry(PixelRect(120, 240, 1335, 315));
    // A list without an edit field has no menu of its own; the window's is
    // the tray's.
    MonthCombo->setContextMenuPolicy(Qt::NoContextMenu);
    MonthCombo->setAccessibleName(QStringLiteral("Month"));

    YearText = new QLineEdit(this);
    YearText->setGeometry(PixelRect(1680, 240, 615, 285));
    YearText->setAccessibleName(QStringLiteral("Year"));

    // The value is the year itself: Qt's up arrow lowers the value, so it
    // goes to the previous year, and the earliest year is at the top.
    YearScroll = new QScrollBar(Qt::Vertical, this);
    YearScroll->setGeometry(PixelRect(2280, 240, 255, 255));
    const YearRange years = YearScrollRange(owner_.Time().Now());
    YearScroll->setRange(years.First, years.Last);
    YearScroll->setValue(years.First);
    YearScroll->setPageStep(1);
    // Up is the previous year and Down the next, as its arrows.
    YearScroll->setFocusPolicy(Qt::StrongFocus);
    YearScroll->setContextMenuPolicy(Qt::NoContextMenu);
    YearScroll->setAccessibleName(QStringLiteral("Previous or next year"));

    for (int r = 0; r < LongViewRowCount; ++r) {
        DayLabel[r] = new QLabel(QStringLiteral("DayLabel"), this);
        DayLabel[r]->resize(PixelSize(2775, 255));

        DayButt[r] = new QPushButton(QStringLiteral("DayButt"), this);
        DayButt[r]->resize(PixelSize(6735, 375));
        DayButt[r]->setObjectName(QStringLiteral("DayButt(%1)").arg(r));
        DayButt[r]->installEventFilter(this);

        // An appointment's texts are the user's own, never markup.
        AppLabel[r] = new QLabel(QStringLiteral("AppLabel"), this);
        AppLabel[r]->setTextFormat(Qt::PlainText);
        AppLabel[r]->setWordWrap(true);
        AppLabel[r]->setObjectName(QStringLiteral("AppLabel(%1)").arg(r));
        // A click on one of its appointments opens it for a change.
        AppLabel[r]->installEventFilter(this);
        AppLabel[r]->setCursor(Qt::PointingHandCursor);
    }

    DayScroll->setObjectName(QStringLiteral("DayScroll"));
    MonthCombo->setObjectName(QStringLiteral("MonthCombo"));
    YearText->setObjectName(QStringLiteral("YearText"));
    YearScroll->setObjectName(QStringLiteral("YearScroll"));

    // Home goes back to today from anywhere but the year box, whose cursor it moves.
    connect(new QShortcut(QKeySequence(Qt::Key_Home), this), &QShortcut::activated, this, &LongView::GoToToday);
    connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this, [this] { ShowFindFrm(owner_); });
    AddUndoShortcuts(*this, owner_);
}

void LongView::Form_Load()
{
    for (int month = 1; month <= 12; ++month)
        MonthCombo->addItem(ToQString(MonthName(month)));
    // Connected once the list is filled: filling it selects January.
    connect(DayScroll, &QScrollBar::valueChanged, this, &LongView::DayScroll_Change);
    connect(MonthCombo, &QComboBox::currentIndexChanged, this, &LongView::MonthCombo_Click);
    connect(YearScroll, &QScrollBar::valueChanged, this, &LongView::YearScroll_Change);
    connect(YearText, &QLineEdit::textChanged, this, &LongView::YearText_Change);
    GoToToday();
}

void LongView::GoToToday()
{
    JournalState& state = owner_.State();
    state.CurrentDate = owner_.Time().Now();
    MonthCombo->setCurrentIndex(state.CurrentDate.Month() - 1);
    YearScroll->setValue(state.CurrentDate.Year());
    // The year scroll bar writes the year box only when its value changes;
    // the box must name the year whether it did or not.
    YearText->setText(ToQString(YearTextFromScroll(YearScroll->value())));
    LayoutDays();
}

void LongView::LayoutDays()
{
    shown_ = pebble::LayoutDays(owner_.State(), owner_.Time().Now(), Twips(height()),
        [this](int row, const std::string& agenda) {
            QLabel& label = *AppLabel[row];
            label.setText(AgendaLabelText(agenda));
            return Twips(label.heightForWidth(Pixels(AppLabelWidth)));
        });
    for (std::size_t r = 0; r < LongViewRowCount; ++r) {
        const bool shown = r < shown_.Rows.size();
        DayButt[r]->setVisible(shown);
        DayLabel[r]->setVisible(shown);
        AppLabel[r]->setVisible(shown);
        if (!shown) {
            DayButt[r]->setDefault(false);
            continue;
        }
        const LongViewRow& row = shown_.Rows[r];
        const QString caption = ToQString(row.Caption);
        const QString toolTip = ToQString(row.ToolTipText);
        DayLabel[r]->setText(caption);
        DayLabel[r]->setToolTip(toolTip);
        DayLabel[r]->move(PixelPoint(DayButtLeft, row.Top));
        // The label lies under the button, so the button carries the tooltip too.
        DayButt[r]->setText(caption);
        DayButt[r]->setToolTip(toolTip);
        DayButt[r]->setDefault(row.Default);
        // What the row shows under its button, heard with it, and how to change it.
        DayButt[r]->setAccessibleDescription(row.Appointments == NoAppointmentsText
                ? ToQString(row.Appointments)
                : AgendaLabelText(row.Appointments).replace(QLatin1Char('\n'), QStringLiteral("; "))
                    + QStringLiteral("; F2 lists them to change or delete"));
        DayButt[r]->move(PixelPoint(DayButtLeft, row.Top));
        AppLabel[r]->setText(AgendaLabelText(row.Appointments));
        // A day cut short shows the rest in its tooltip, and tells a screen reader all of it.
        const QString all = row.MoreAppointments > 0 ? AgendaLabelText(row.AllAppointments) : QString();
        AppLabel[r]->setToolTip(all);
        AppLabel[r]->setAccessibleDescription(all);
        AppLabel[r]->setGeometry(
            PixelRect(AppLabelLeft, row.AppointmentsTop, AppLabelWidth, row.AppointmentsHeight));
    }
    SyncDayScroll();
}

void LongView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    DayScroll->resize(DayScroll->width(), height() - DayScroll->y() - Pixels(designInnerHeight - dayScrollBottom));
    LayoutDays();
}

void LongView::SyncDayScroll()
{
    const DayScrollSetting setting = DayScrollFor(owner_.State().CurrentDate);
    SettingDayScroll = true;
    DayScroll->setRange(setting.Minimum, setting.Maximum);
    DayScroll->setValue(setting.Value);
    SettingDayScroll = false;
}

void LongView::DayButt_MouseDown(int index, Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    const std::optional<Date> day = DateFromLongViewRow(shown_, index);
    if (!day)
        return;
    owner_.State().CurrentDate = *day;
    ShowAddFrm(owner_, this);
    LayoutDays();
}

void LongView::DayButt_DblClick(int index)
{
    if (static_cast<std::size_t>(index) < shown_.Rows.size())
        ShowDayInFindFrm(owner_, shown_.Rows[static_cast<std::size_t>(index)].Day);
}

void LongView::DayScroll_Change()
{
    if (SettingDayScroll)
        return;
    JournalState& state = owner_.State();
    state.CurrentDate = MoveToDayOfMonth(state.CurrentDate, DayScroll->value());
    LayoutDays();
}

void LongView::MonthCombo_Click()
{
    JournalState& state = owner_.State();
    state.CurrentDate = MoveToMonth(state.CurrentDate, MonthCombo->currentIndex());
    LayoutDays();
}

void LongView::YearScroll_Change()
{
    YearText->setText(ToQString(YearTextFromScroll(YearScroll->value())));
    JournalState& state = owner_.State();
    state.CurrentDate = MoveToYear(state.CurrentDate, YearScroll->value());
    LayoutDays();
}

void LongView::YearText_Change()
{
    if (const auto replacement = YearBoxReplacement(YearText->text().toStdString(), owner_.Time().Now()))
        YearText->setText(ToQString(*replacement));
}

void LongView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only the background's own double click; a label's comes here too.
    if (childAt(event->position().toPoint()) == nullptr)
        GoToToday();
}

// The line of a row's appointments at `y` in its label, wrapped as the label
// wraps it; -1 below the last.
int LongView::AppointmentLineAt(int row, int y) const
{
    const QLabel& label = *AppLabel[row];
    const QStringList lines = label.text().split(QLatin1Char('\n'));
    int bottom = label.contentsMargins().top();
    for (int line = 0; line < lines.size(); ++line) {
        bottom += label.fontMetrics()
                      .boundingRect(QRect(0, 0, label.contentsRect().width(), QWIDGETSIZE_MAX), Qt::TextWordWrap,
                          lines[line])
                      .height();
        if (y < bottom)
            return line;
    }
    return -1;
}

void LongView::AppLabel_Click(int row, int y)
{
    if (static_cast<std::size_t>(row) >= shown_.Rows.size())
        return;
    const std::vector<std::size_t> daySlots
        = DayAppointmentSlots(owner_.State(), shown_.Rows[static_cast<std::size_t>(row)].Day);
    const int line = AppointmentLineAt(row, y);
    if (line >= 0 && static_cast<std::size_t>(line) < daySlots.size())
        ChangeAppointment(owner_, static_cast<int>(daySlots[static_cast<std::size_t>(line)]), this);
}

bool LongView::eventFilter(QObject* watched, QEvent* event)
{
    if (const auto label = std::find(AppLabel.begin(), AppLabel.end(), watched); label != AppLabel.end()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto& press = static_cast<const QMouseEvent&>(*event);
            if (press.button() == Qt::LeftButton)
                AppLabel_Click(static_cast<int>(label - AppLabel.begin()), press.position().toPoint().y());
        }
        return QWidget::eventFilter(watched, event);
    }
    const auto found = std::find(DayButt.begin(), DayButt.end(), watched);
    if (found == DayButt.end())
        return QWidget::eventFilter(watched, event);
    const int index = static_cast<int>(found - DayButt.begin());
    if (ListsTheDay(*event)) {
        DayButt_DblClick(index);
        return true;
    }
    // The right press, or the menu key, was the row's; a button has no use for it.
    const ControlPress press = PressOf(*event);
    if (press.button)
        DayButt_MouseDown(index, *press.button);
    return press.swallowed;
}

void LongView::keyPressEvent(QKeyEvent* event)
{
    if (!ShiftF10AsMenuKey(*this, *event))
        QWidget::keyPressEvent(event);
}

// The menu key or Shift+F10 away from a row and from the year box pops up
// the tray's menu, which the keyboard cannot reach at the icon.
void LongView::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Keyboard)
        owner_.PopUpTaskMenu(event->globalPos());
}

void ShowLongView(HiddenFrm& owner)
{
    static QPointer<LongView> longView;
    if (longView && longView->isVisible())
        return;
    // A long view that is not visible any more is closing and goes by itself.
    longView = new LongView(owner);
    owner.KeepRunningWhileOpen(*longView);
    longView->show();
}

} // namespace pebble

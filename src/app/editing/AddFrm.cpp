#include "app/editing/AddFrm.h"

#include <cstdint>

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "app/common/DialogFrame.h"
#include "app/common/OnScreenPlacement.h"
#include "app/common/QtText.h"
#include "app/common/ScreenReaders.h"
#include "app/editing/RecurFrm.h"
#include "app/editing/SeriesQuestion.h"
#include "app/owner/HiddenFrm.h"
#include "core/common/DateReader.h"
#include "core/common/DateText.h"
#include "core/editing/AddAppointment.h"
#include "core/editing/CreationMessage.h"
#include "core/editing/EditingBoxes.h"
#include "core/editing/GapChange.h"
#include "core/editing/RecurrenceText.h"
#include "core/editing/ReminderSummary.h"
#include "core/editing/TextRefusal.h"
#include "core/editing/TimeList.h"
#include "core/journal/AppointmentEdit.h"
#include "core/common/TimeReader.h"
#include "core/store/TableChange.h"

namespace pebble {

namespace {

// The gap options, by MinuteGap.
// Every caption of the dialog has a letter of its own, so Alt and that
// letter reach its control.
// They stand under their caption, which says that they set the list's step.
constexpr std::array<ControlDesign, 3> gapOptions = { {
    { "&5 minutes", 960, 1335 },
    { "&15 minutes", 1260, 1300 },
    { "&30 minutes", 1560, 1335 },
} };
constexpr int gapCaptionTop = 690;

// What will be reminded stands above the buttons, in two lines at most,
// which move down to make room for it.
constexpr int summaryTop = 3810;
constexpr int summaryHeight = 480;
constexpr int buttonsTop = 3960 + 390;
constexpr int designHeight = 4515 + 390;

// The reminder boxes, by the index of their reminder flag.
constexpr std::array<ControlDesign, 5> reminderBoxes = { {
    { "5 minutes &before", 720, 2655 },
    { "15 minutes be&fore", 1080, 2655 },
    { "30 min&utes before", 1440, 2655 },
    { "1 &hour before", 1800, 2655 },
    { "At the start ti&me", 360, 2655 },
} };

QLineEdit* NewTextBox(const QString& name, const QString& text, const QRect& place, QWidget* parent)
{
    auto* box = new QLineEdit(text, parent);
    box->setObjectName(name);
    box->setGeometry(place);
    return box;
}

// A click beside the open time list only closes it, and the time it
// highlighted, by the keys, the pointer or typing, would be lost: the list
// keeps it as the time shown. Escape leaves the time as it was.
class HighlightedTimeKeeper final : public QObject {
public:
    explicit HighlightedTimeKeeper(QComboBox& combo)
        : QObject(&combo)
    {
        combo.view()->installEventFilter(this);
        combo.view()->window()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // While the box is destroyed its list still hides, and the box is
        // then no QComboBox any more.
        auto* combo = qobject_cast<QComboBox*>(parent());
        if (combo == nullptr)
            return false;
        QAbstractItemView& list = *combo->view();
        // The list closes at Escape's shortcut check, before its key press.
        if (watched == &list && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress))
            escaped_ = static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel);
        if (watched != list.window())
            return false;
        if (event->type() == QEvent::Show) {
            rowAtOpening_ = list.currentIndex().row();
            escaped_ = false;
        } else if (event->type() == QEvent::Hide) {
            const int row = list.currentIndex().row();
            if (!escaped_ && row >= 0 && row != rowAtOpening_)
                combo->setCurrentIndex(row);
        }
        return false;
    }

private:
    int rowAtOpening_ = -1;
    bool escaped_ = false;
};

} // namespace

AddFrm::AddFrm(HiddenFrm& owner, QWidget* parent)
    : QDialog(parent, FixedToolWindow)
    , owner_(owner)
{
    SetUpDialogFrame(*this, 5205, designHeight);
    CreateControls();
    SetTabOrder();
    CreateDayField();
    Form_Load();
    PlaceOnScreen(*this, 7320, 6150);
}

AddFrm::AddFrm(HiddenFrm& owner, const AppointmentChange& change, QWidget* parent)
    : AddFrm(owner, parent)
{
    change_ = change;
    FillForChange();
}

void AddFrm::CreateControls()
{
    DescText = NewTextBox(QStringLiteral("DescText"), QStringLiteral("Type description here"),
        PixelRect(240, 240, 4815, 285), this);
    DescText->setAccessibleName(QStringLiteral("Description"));
    Label1 = new QLabel(QStringLiteral("&at"), this);
    Label1->setGeometry(PixelRect(480, 960, 255, 255));
    PlaceText = NewTextBox(QStringLiteral("PlaceText"), QString(), PixelRect(840, 840, 4215, 285), this);
    PlaceText->setAccessibleName(QStringLiteral("Place"));
    Label1->setBuddy(PlaceText);
    // A screen reader names a box by the label it is the buddy of: "at"
    // alone would say nothing of what the box holds.
    Label1->setAccessibleName(PlaceText->accessibleName());
    AnnounceCaretBeforeFocus(*PlaceText);

    Frame1 = new QGroupBox(QStringLiteral("&Start time"), this);
    Frame1->setGeometry(PixelRect(240, 1440, 1575, 2295));
    TimeCombo = new QComboBox(Frame1);
    TimeCombo->setObjectName(QStringLiteral("TimeCombo"));
    TimeCombo->setGeometry(PixelRect(120, 360, 1335, 315));
    TimeCombo->setFont(DesignFont(QStringLiteral("MS Sans Serif")));
    TimeCombo->setEditable(true);
    // A typed time is read at OK; it never becomes an entry of the list.
    TimeCombo->setInsertPolicy(QComboBox::NoInsert);
    TimeCombo->setAccessibleName(QStringLiteral("Start time"));
    // The field a time is typed into is a control of its own to a screen reader.
    TimeCombo->lineEdit()->setAccessibleName(QStringLiteral("Start time"));
    new HighlightedTimeKeeper(*TimeCombo);
    auto* gapCaption = new QLabel(QStringLiteral("Times every:"), Frame1);
    gapCaption->setObjectName(QStringLiteral("GapCaption"));
    gapCaption->setGeometry(PixelRect(120, gapCaptionTop, 1335, 240));
    minGapsGroup_ = new QButtonGroup(this);
    for (std::size_t i = 0; i < MinGapsOpt.size(); ++i) {
        MinGapsOpt[i] = new QRadioButton(QString::fromLatin1(gapOptions[i].caption), Frame1);
        MinGapsOpt[i]->setObjectName(QStringLiteral("MinGapsOpt(%1)").arg(i));
        MinGapsOpt[i]->setGeometry(PixelRect(120, gapOptions[i].top, gapOptions[i].width, 300));
        GrowToFitCaption(*MinGapsOpt[i]);
        MinGapsOpt[i]->setAccessibleDescription(QStringLiteral("The step of the start time list, not a reminder"));
        minGapsGroup_->addButton(MinGapsOpt[i], static_cast<int>(i));
    }
    connect(minGapsGroup_, &QButtonGroup::idToggled, this, [this](int index, bool checked) {
        if (checked)
            MinGapsOpt_Click(index);
    });

    Frame2 = new QGroupBox(QStringLiteral("Remin&d me"), this);
    Frame2->setGeometry(PixelRect(2040, 1440, 3015, 2295));
    for (std::size_t i = 0; i < RemindChk.size(); ++i) {
        RemindChk[i] = new QCheckBox(QString::fromLatin1(reminderBoxes[i].caption), Frame2);
        RemindChk[i]->setObjectName(QStringLiteral("RemindChk(%1)").arg(i));
        RemindChk[i]->setGeometry(PixelRect(120, reminderBoxes[i].top, reminderBoxes[i].width, 375));
        GrowToFitCaption(*RemindChk[i]);
        connect(RemindChk[i], &QCheckBox::stateChanged, this, &AddFrm::ShowReminderSummary);
    }
    summaryLbl_ = new QLabel(this);
    summaryLbl_->setObjectName(QStringLiteral("ReminderSummary"));
    summaryLbl_->setWordWrap(true);
    summaryLbl_->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    summaryLbl_->setGeometry(PixelRect(240, summaryTop, 4815, summaryHeight - 60));

    RecurButt = NewButton(QStringLiteral("RecurButt"), QStringLiteral("&Recur"), PixelRect(240, buttonsTop, 2400, 375), this);
    connect(RecurButt, &QPushButton::clicked, this, &AddFrm::RecurButt_Click);
    OKButt = NewButton(QStringLiteral("OKButt"), QStringLiteral("&OK"), PixelRect(2760, buttonsTop, 1095, 375), this);
    OKButt->setDefault(true);
    connect(OKButt, &QPushButton::clicked, this, &AddFrm::OKButt_Click);
    CancelButt
        = NewButton(QStringLiteral("CancelButt"), QStringLiteral("&Cancel"), PixelRect(3960, buttonsTop, 1095, 375), this);
    connect(CancelButt, &QPushButton::clicked, this, &AddFrm::CancelButt_Click);
}

// The order of the screen, top to bottom and left to right: "At the start
// time" is the top reminder box, and Recur stands left of OK.
void AddFrm::SetTabOrder()
{
    QWidget* const order[] = { DescText, PlaceText, TimeCombo, MinGapsOpt[0], MinGapsOpt[1], MinGapsOpt[2],
        RemindChk[4], RemindChk[0], RemindChk[1], RemindChk[2], RemindChk[3], RecurButt, OKButt, CancelButt };
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// A row of its own under the place; what stood below moves down by a row.
void AddFrm::CreateDayField()
{
    constexpr int rowTop = 1320;
    constexpr int rowHeight = 480;
    for (QWidget* control : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (control->y() >= Pixels(rowTop))
            control->move(control->x(), control->y() + Pixels(rowHeight));
    setFixedSize(width(), height() + Pixels(rowHeight));

    DayLbl = new QLabel(QStringLiteral("o&n"), this);
    DayLbl->setGeometry(PixelRect(480, rowTop + 120, 255, 255));
    DayText = NewTextBox(QStringLiteral("DayText"), QString(), PixelRect(840, rowTop, 4215, 285), this);
    DayText->setAccessibleName(QStringLiteral("Day"));
    DayLbl->setBuddy(DayText);
    DayLbl->setAccessibleName(DayText->accessibleName());
    // Last in the tab order, so that Tab from the place still reaches the
    // time at once; its letter reaches it from anywhere.
    setTabOrder(CancelButt, DayText);
    connect(DayText, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (const std::optional<Date> day = TryReadDate(text.toStdString()))
            setWindowTitle(QStringLiteral("Add reminder for ") + ToQString(LongDateText(*day)));
    });
}

void AddFrm::Form_Load()
{
    JournalState& state = owner_.State();
    {
        // The list is filled just below, once.
        const QSignalBlocker quiet(minGapsGroup_);
        if (QAbstractButton* option = minGapsGroup_->button(state.MinuteGap))
            option->setChecked(true);
    }
    TabToChosenOption(MinGapsOpt);
    DescText->selectAll();
    DescText->setFocus();
    FillTimeCombo();
    TimeCombo->setCurrentIndex(TimeListEntryAtLoad);
    setWindowTitle(QStringLiteral("Add reminder for ") + ToQString(LongDateText(state.CurrentDate)));
    DayText->setText(ToQString(LongDateText(state.CurrentDate)));
    recurFrm_ = new RecurFrm(state, owner_.Boxes(), this);
    state.Recurring = False;
    ShowReminderSummary();
}

void AddFrm::ShowReminderSummary()
{
    std::array<bool, 5> ticked {};
    for (std::size_t i = 0; i < RemindChk.size(); ++i)
        ticked[i] = RemindChk[i]->checkState() != Qt::Unchecked;
    const QString summary = ToQString(ReminderSummary(ticked));
    summaryLbl_->setText(summary);
    // Heard where the user confirms.
    OKButt->setAccessibleDescription(summary);
}

void AddFrm::FillForChange()
{
    const Appointment& record = change_->record;
    setWindowTitle(QStringLiteral("Change an Appointment"));
    DescText->setText(ToQString(record.Description));
    DescText->selectAll();
    PlaceText->setText(ToQString(record.Place));
    const QString time = ToQString(Time12Text(record.StartDateAndTime));
    const int entry = TimeCombo->findText(time);
    if (entry >= 0)
        TimeCombo->setCurrentIndex(entry);
    else
        TimeCombo->setEditText(time);
    for (std::size_t i = 0; i < RemindChk.size(); ++i)
        RemindChk[i]->setChecked(record.Remind(static_cast<int>(i)) != False);
    DayText->setText(ToQString(LongDateText(record.StartDateAndTime)));
    // A change keeps the appointment's place in its series.
    RecurButt->hide();
}

void AddFrm::FillTimeCombo()
{
    TimeCombo->clear();
    QStringList entries;
    for (const std::string& entry : TimeListEntries(owner_.State().MinuteGap))
        entries.append(ToQString(entry));
    TimeCombo->addItems(entries);
    TimeCombo->setCurrentIndex(-1);
}

void AddFrm::MinGapsOpt_Click(int index)
{
    JournalState& state = owner_.State();
    // The entry shown counts as selected even when typed out in full.
    const QString shown = TimeCombo->currentText();
    const int oldIndex = TimeCombo->findText(shown);
    const int oldGap = state.MinuteGap;
    state.MinuteGap = static_cast<std::int16_t>(index);
    FillTimeCombo();
    const int newIndex = IndexAfterGapChange(oldGap, index, oldIndex);
    if (newIndex >= 0)
        TimeCombo->setCurrentIndex(newIndex);
    else
        TimeCombo->setEditText(shown);
}

void AddFrm::RecurButt_Click()
{
    // The add dialog may be gone when the nested run ends (the program quit meanwhile).
    const QPointer<AddFrm> alive(this);
    recurFrm_->exec();
    if (!alive)
        return;
    // The button names the recurrence the add will make.
    const RecurrenceChoice choice = recurFrm_->Choice();
    const std::optional<Date> until = ReadRepeatUntilDate(choice.RepeatUntilText);
    if (owner_.State().Recurring != False && choice.SelectedFrequency && until)
        RecurButt->setText(ToQString(RecurrenceText(*choice.SelectedFrequency, *until)));
    else
        RecurButt->setText(QStringLiteral("&Recur"));
    // The letter of the button's first caption still reaches it.
    RecurButt->setShortcut(QKeySequence(Qt::ALT | Qt::Key_R));
    activateWindow();
    OKButt->setFocus();
}

void AddFrm::OKButt_Click()
{
    if (change_) {
        ChangeOK();
        return;
    }
    NewAppointment entry;
    entry.Description = DescText->text().toStdString();
    entry.Place = PlaceText->text().toStdString();
    if (const std::optional<std::string> refusal = TextRefusal(entry.Description, entry.Place)) {
        Warn(*refusal);
        return;
    }
    entry.StartTimeText = TimeCombo->currentText().toStdString();
    for (std::size_t i = 0; i < RemindChk.size(); ++i)
        entry.RemindTicked[i] = RemindChk[i]->checkState() != Qt::Unchecked;

    const std::optional<Date> day = TryReadDate(DayText->text().toStdString());
    if (!day) {
        Warn(std::string(UnreadableDayText));
        return;
    }

    const RecurrenceChoice recurrence = recurFrm_->Choice();

    // A box of the load, the save or the message runs the event loop, in
    // which the dialog may go with its parent; what the user confirmed is
    // added all the same.
    const QPointer<AddFrm> alive(this);
    HiddenFrm& owner = owner_;
    owner.LoadAppointmentsIfChanged();
    JournalState& state = owner.State();
    // A day changed in the field is the selected day from now on.
    if (!SameDay(*day, state.CurrentDate))
        state.CurrentDate = *day;
    const int countBefore = state.AppointmentCount;
    const CreationResult result = AddAppointment(state, entry, recurrence);
    const std::optional<std::string> message = CreationMessage(result);
    if (result.Created == 0) {
        // Nothing was made, so nothing is lost by staying open: the user can
        // put it right or cancel.
        if (alive)
            Warn(message.value_or(std::string()));
        return;
    }
    owner.SaveAppointments(AppendedSince(state, countBefore));
    if (alive && message) {
        if (result.Outcome == CreationOutcome::Done)
            owner_.Boxes().Show(*message, EditingBoxTitle, MessageButtons::Ok, MessageIcon::Information);
        else
            Warn(*message);
    }
    if (alive)
        accept();
}

// Only what the user changed goes to the change, so that the other members
// of a series keep what each of them has.
void AddFrm::ChangeOK()
{
    const Appointment& record = change_->record;
    const std::string description = DescText->text().toStdString();
    const std::string place = PlaceText->text().toStdString();
    if (const std::optional<std::string> refusal = TextRefusal(description, place)) {
        Warn(*refusal);
        return;
    }
    const std::optional<Date> day = TryReadDate(DayText->text().toStdString());
    if (!day) {
        Warn(std::string(UnreadableDayText));
        return;
    }
    // The time shown at the opening keeps its seconds, which the list has not.
    const std::string timeText = TimeCombo->currentText().toStdString();
    int secondOfDay = record.StartDateAndTime.SecondOfDay();
    if (timeText != Time12Text(record.StartDateAndTime)) {
        const std::optional<TimeOfDay> time = TryReadTime(timeText);
        if (!time) {
            Warn(CreationMessage({ 0, CreationOutcome::StartTimeUnreadable }).value_or(std::string()));
            return;
        }
        secondOfDay = time->hour * 3600 + time->minute * 60 + time->second;
    }

    AppointmentEdit edit;
    if (description != record.Description)
        edit.Description = description;
    if (place != record.Place)
        edit.Place = place;
    ReminderFlags reminders {};
    for (std::size_t i = 0; i < reminders.size(); ++i)
        reminders[i] = RemindChk[i]->checkState() != Qt::Unchecked ? True : False;
    if (reminders != ReminderFlags { record.Remind0, record.Remind1, record.Remind2, record.Remind3, record.Remind4 })
        edit.Reminders = reminders;
    edit.MoveSeconds = SecondDifference(record.StartDateAndTime, day->AddSeconds(secondOfDay));

    // The file is loaded if it changed, and the appointment found again
    // wherever a load put it.
    const QPointer<AddFrm> alive(this);
    HiddenFrm& owner = owner_;
    const AppointmentChange change = *change_;
    owner.LoadAppointmentsIfChanged();
    const int row = owner.Journal().RowOf(change.identity);
    if (row < 0) {
        owner.Boxes().Show(std::string(ChangedAppointmentGoneText), EditingBoxTitle, MessageButtons::Ok,
            MessageIcon::Warning);
        if (alive)
            QDialog::reject();
        return;
    }
    // A box of the change runs the event loop, in which the dialog may go
    // with its parent.
    if (owner.ChangeAppointments(row, change.scope, edit) && alive)
        accept();
}

void AddFrm::CancelButt_Click()
{
    QDialog::reject();
}

void AddFrm::reject()
{
    CancelButt_Click();
}

void AddFrm::Warn(const std::string& text)
{
    owner_.Boxes().Show(text, EditingBoxTitle, MessageButtons::Ok, MessageIcon::Warning);
}

namespace {

void RunAddFrm(HiddenFrm& owner, const QPointer<AddFrm>& dialog)
{
    // Quit while it is open closes down at once, but the run ends only when
    // it has closed, so that an appointment being entered is still saved.
    owner.KeepRunningWhileOpen(*dialog);
    dialog->exec();
    // A parent that went away while the dialog ran took the dialog with it.
    delete dialog.data();
}

} // namespace

void ShowAddFrm(HiddenFrm& owner, QWidget* parent)
{
    RunAddFrm(owner, new AddFrm(owner, parent));
}

void ChangeAppointment(HiddenFrm& owner, int row, QWidget* parent)
{
    if (row < 0 || row >= owner.State().AppointmentCount)
        return;
    AppointmentChange change { owner.Journal().IdentityOf(row), SeriesScope::OnlyThis,
        owner.State().AppointmentTable[static_cast<std::size_t>(row)] };
    if (owner.InSeries(row)) {
        const QPointer<QWidget> parentAlive(parent);
        const std::optional<SeriesScope> scope = SeriesQuestion(SeriesQuestion::Purpose::Change, parent).Ask();
        if (!scope || (parent != nullptr && parentAlive == nullptr))
            return;
        change.scope = *scope;
    }
    RunAddFrm(owner, new AddFrm(owner, change, parent));
}

} // namespace pebble

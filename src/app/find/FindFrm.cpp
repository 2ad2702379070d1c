/*
 * Runs the find window: a search box narrows one of two lists, the journal's appointments or a
 * copy of the trash, and buttons change, delete, restore or import through the owner. Two
 * FindListModel objects are kept side by side and fed the same query, so ticking Show deleted only
 * swaps which one the view shows, as ShownRows picks it. Each table change from the owner rebuilds
 * the trash copy and reindexes both, then the next appointment to come is chosen again and the
 * count is updated. ShowFindFrm keeps a single window and reuses it.
 */
#include "app/find/FindFrm.h"

#include <algorithm>

#include <QAccessible>
#include <QCheckBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>

#include "app/common/DialogFrame.h"
#include "app/common/OnScreenPlacement.h"
#include "app/common/QtText.h"
#include "app/common/Twips.h"
#include "app/editing/AddFrm.h"
#include "app/editing/DeleteAfterAsking.h"
#include "app/editing/UndoSteps.h"
#include "app/find/FindListModel.h"
#include "app/owner/HiddenFrm.h"
#include "core/common/DateText.h"
#include "core/find/FindRowText.h"

namespace pebble {

namespace {

constexpr int designWidth = 9000;
constexpr int designHeight = 6000;
constexpr int designLeft = 2400;
constexpr int designTop = 1800;

// Copies the trash into a JournalState of its own so the same list model can index it; slot i of
// trash_ is trash entry i.
void FillTrash(JournalState& trash, const std::vector<TrashedAppointment>& deleted)
{
    trash.AppointmentTable.clear();
    for (const TrashedAppointment& entry : deleted)
        trash.AppointmentTable.push_back(entry.record);
    trash.AppointmentCount = static_cast<std::int16_t>(trash.AppointmentTable.size());
}

} // namespace

FindFrm::FindFrm(HiddenFrm& owner)
    : ToolDialog(QStringLiteral("Find an Appointment"), designWidth, designHeight)
    , owner_(owner)
{
    CreateControls();
    Form_Load();
    PlaceOnScreen(*this, designLeft, designTop);
}

void FindFrm::CreateControls()
{
    FindLbl = new QLabel(QStringLiteral("&Find:"), this);
    FindLbl->setGeometry(PixelRect(120, 150, 600, 255));
    SearchText = new QLineEdit(this);
    SearchText->setObjectName(QStringLiteral("SearchText"));
    SearchText->setGeometry(PixelRect(720, 120, 8160, 315));
    SearchText->setPlaceholderText(QStringLiteral("Words of the description or the place, or a date"));
    SearchText->setAccessibleName(QStringLiteral("Find"));
    SearchText->setClearButtonEnabled(true);
    FindLbl->setBuddy(SearchText);

    FindList = new QListView(this);
    FindList->setObjectName(QStringLiteral("FindList"));
    FindList->setGeometry(PixelRect(120, 555, 8760, 4305));
    FindList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    FindList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One line of text each: the view need not measure 32767 of them.
    FindList->setUniformItemSizes(true);
    // The list has no label buddy, so it is named here; ShowDeletedChk_Click swaps the name for
    // the trash view.
    FindList->setAccessibleName(QStringLiteral("Appointments"));

    MatchesLbl = new QLabel(this);
    MatchesLbl->setObjectName(QStringLiteral("MatchesLbl"));
    MatchesLbl->setGeometry(PixelRect(120, 4980, 4200, 255));
    ShowDeletedChk = new QCheckBox(QStringLiteral("&Show deleted"), this);
    ShowDeletedChk->setObjectName(QStringLiteral("ShowDeletedChk"));
    ShowDeletedChk->setGeometry(PixelRect(6960, 4935, 1920, 345));
    StatusLbl = new QLabel(this);
    StatusLbl->setObjectName(QStringLiteral("StatusLbl"));
    StatusLbl->setWordWrap(true);
    StatusLbl->setGeometry(PixelRect(120, 5400, 3480, 540));

    ChangeButt = NewButton(
        QStringLiteral("ChangeButt"), QStringLiteral("C&hange\u2026"), PixelRect(3720, 5460, 1680, 420), this);
    DeleteButt = NewButton(
        QStringLiteral("DeleteButt"), QStringLiteral("&Delete\u2026"), PixelRect(5460, 5460, 1680, 420), this);
    // Shares DeleteButt's rectangle: only one of the two is visible at a time, switched in
    // ShowDeletedChk_Click.
    RestoreButt = NewButton(
        QStringLiteral("RestoreButt"), QStringLiteral("&Restore"), PixelRect(5460, 5460, 1680, 420), this);
    RestoreButt->hide();
    ImportButt = NewButton(
        QStringLiteral("ImportButt"), QStringLiteral("&Import\u2026"), PixelRect(5160, 4920, 1680, 390), this);
    CloseButt = NewButton(
        QStringLiteral("CloseButt"), QStringLiteral("&Close"), PixelRect(7200, 5460, 1680, 420), this);
    // Enter changes, or restores; Escape closes.
    for (QPushButton* button : { ChangeButt, DeleteButt, RestoreButt, ImportButt, CloseButt })
        button->setAutoDefault(false);
    SetCancelButton(CloseButt);

    connect(SearchText, &QLineEdit::textChanged, this, &FindFrm::SearchText_Change);
    connect(ShowDeletedChk, &QCheckBox::toggled, this, &FindFrm::ShowDeletedChk_Click);
    connect(ChangeButt, &QPushButton::clicked, this, &FindFrm::ChangeButt_Click);
    connect(DeleteButt, &QPushButton::clicked, this, &FindFrm::DeleteButt_Click);
    connect(RestoreButt, &QPushButton::clicked, this, &FindFrm::RestoreButt_Click);
    connect(ImportButt, &QPushButton::clicked, this, &FindFrm::ImportButt_Click);
    connect(CloseButt, &QPushButton::clicked, this, &FindFrm::CloseButt_Click);
    // Both controls go through eventFilter, which handles Enter, Delete and the paging keys before
    // they do.
    SearchText->installEventFilter(this);
    FindList->installEventFilter(this);
    // Called after every control exists, since the undo filter reaches only children present now;
    // each undo sentence lands in StatusLbl.
    AddUndoShortcuts(*this, owner_, [this](const std::string& said) { StatusLbl->setText(ToQString(said)); });
}

void FindFrm::Form_Load()
{
    // One reading of the time serves both models, so next to come is judged against the same
    // moment in each.
    const Date now = owner_.Time().Now();
    findRows_ = new FindListModel(owner_.State(), now, this);
    FillTrash(trash_, owner_.Trash());
    trashRows_ = new FindListModel(trash_, now, this);
    FindList->setModel(findRows_);
    ChooseNextToCome();
    ShowMatchCount();
    SearchText->setFocus();
    connect(&owner_, &HiddenFrm::TableChanged, this, &FindFrm::Table_Changed);
    // Its rows are the owner's; a window outliving Quit goes with the owner.
    connect(&owner_, &QObject::destroyed, this, [this] { delete this; });
}

void FindFrm::Find(const QString& query)
{
    // setText fires textChanged, so both lists are narrowed before the text is selected for the
    // next typing.
    SearchText->setText(query);
    SearchText->selectAll();
    SearchText->setFocus();
}

FindListModel& FindFrm::ShownRows() const
{
    return ShowDeletedChk->isChecked() ? *trashRows_ : *findRows_;
}

void FindFrm::SearchText_Change()
{
    // The hidden model takes the query too, so it is already narrowed when Show deleted swaps it
    // in.
    findRows_->SetQuery(SearchText->text());
    trashRows_->SetQuery(SearchText->text());
    ChooseNextToCome();
    ShowMatchCount();
}

// The rows show the table and the trash as they are now; the query stays.
void FindFrm::Table_Changed()
{
    const Date now = owner_.Time().Now();
    findRows_->Reindex(now);
    // The trash copy is rebuilt before trashRows_ is reindexed over it.
    FillTrash(trash_, owner_.Trash());
    trashRows_->Reindex(now);
    ChooseNextToCome();
    ShowMatchCount();
}

void FindFrm::ShowDeletedChk_Click()
{
    const bool trash = ShowDeletedChk->isChecked();
    // Setting a model gives the view a new selection model, so the old choice is gone and
    // ChooseNextToCome picks a row again.
    FindList->setModel(&ShownRows());
    FindList->setAccessibleName(trash ? QStringLiteral("Deleted appointments") : QStringLiteral("Appointments"));
    ChangeButt->setVisible(!trash);
    DeleteButt->setVisible(!trash);
    RestoreButt->setVisible(trash);
    ChooseNextToCome();
    ShowMatchCount();
}

// The next appointment to come is current and chosen; a list with rows
// always has a current one, which a screen reader's table needs.
void FindFrm::ChooseNextToCome()
{
    // A negative row, as for an empty list, means nothing to choose.
    const int row = ShownRows().NextToCome();
    if (row < 0)
        return;
    const QModelIndex index = ShownRows().index(row);
    FindList->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    FindList->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void FindFrm::ShowMatchCount()
{
    const QString count = ToQString(MatchCountText(ShownRows().rowCount()));
    MatchesLbl->setText(count);
    // Heard where the user types, as the list narrows.
    SearchText->setAccessibleDescription(count);
    // And how to act on them.
    FindList->setAccessibleDescription(count
        + (ShowDeletedChk->isChecked() ? QStringLiteral("; Enter restores the chosen ones")
                                       : QStringLiteral("; Enter changes the chosen one, Delete deletes")));
    // The description changed in place; this event tells a screen reader to take it up again.
    QAccessibleEvent changed(SearchText, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

std::vector<int> FindFrm::ChosenSlots() const
{
    // Sorting puts the chosen rows in list order before SlotOf turns each into a table or trash
    // slot.
    QModelIndexList rows = FindList->selectionModel()->selectedRows();
    std::sort(rows.begin(), rows.end());
    std::vector<int> chosen;
    for (const QModelIndex& index : rows)
        chosen.push_back(ShownRows().SlotOf(index.row()));
    return chosen;
}

// The current row, which the keyboard moves, is the one changed.
void FindFrm::ChangeButt_Click()
{
    // findRows_ is read directly because this button is hidden in the trash view, where Enter goes
    // to Restore.
    const QModelIndex current = FindList->currentIndex();
    if (current.isValid())
        ChangeAppointment(owner_, findRows_->SlotOf(current.row()), this);
}

void FindFrm::DeleteButt_Click()
{
    DeleteAfterAsking(owner_, ChosenSlots(), this);
}

void FindFrm::RestoreButt_Click()
{
    // Trash slots are trash indices, as FillTrash keeps the trash's order; an empty choice
    // restores nothing.
    std::vector<std::size_t> indices;
    for (const int slot : ChosenSlots())
        indices.push_back(static_cast<std::size_t>(slot));
    if (!indices.empty())
        owner_.RestoreFromTrash(indices);
}

void FindFrm::ImportButt_Click()
{
    ChooseFileToImport(owner_, this);
}

void FindFrm::CloseButt_Click()
{
    close();
}

// Up and Down in the search box move through the list; Enter changes, or
// restores in the trash; in the list, Delete deletes.
bool FindFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return ToolDialog::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Enter acts from the search box as well as the list, and is consumed so no other button also
    // takes it.
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        (ShowDeletedChk->isChecked() ? RestoreButt : ChangeButt)->click();
        return true;
    }
    // In the search box Delete stays text editing; only the list turns it into a deletion, and not
    // in the trash view.
    if (watched == FindList && key.key() == Qt::Key_Delete && !ShowDeletedChk->isChecked()) {
        DeleteButt->click();
        return true;
    }
    if (watched == SearchText) {
        switch (key.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            // A copy goes to the list, which moves its current row while the search box keeps the
            // focus.
            QKeyEvent moved(key.type(), key.key(), key.modifiers());
            QCoreApplication::sendEvent(FindList, &moved);
            return true;
        }
        default:
            break;
        }
    }
    return ToolDialog::eventFilter(watched, event);
}

void ShowFindFrm(HiddenFrm& owner, const QString& query)
{
    // Once the window closes, WA_DeleteOnClose destroys it and the QPointer turns null, so the
    // next call builds a fresh one.
    static QPointer<FindFrm> open;
    if (open == nullptr) {
        open = new FindFrm(owner);
        open->setAttribute(Qt::WA_DeleteOnClose);
        owner.KeepRunningWhileOpen(*open);
    }
    if (!query.isEmpty())
        open->Find(query);
    // The window is modeless; these bring an already open one to the front as well.
    open->show();
    open->raise();
    open->activateWindow();
}

void ShowDayInFindFrm(HiddenFrm& owner, Date day)
{
    // The day is searched for as its DayMonthYearText, the same as typing it in.
    ShowFindFrm(owner, ToQString(DayMonthYearText(day)));
}

void ChooseFileToImport(HiddenFrm& owner, QWidget* parent)
{
    const QString file = QFileDialog::getOpenFileName(parent, QStringLiteral("Import an iCalendar File"), QString(),
        QStringLiteral("iCalendar files (*.ics *.ical *.ifb *.icalendar);;All files (*)"));
    // An empty name means the file dialog was cancelled; the path goes on in the file system's
    // encoding through QFile::encodeName.
    if (!file.isEmpty())
        owner.ImportCalendarFile(QFile::encodeName(file).toStdString());
}

} // namespace pebble

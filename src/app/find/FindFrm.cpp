#include "app/find/FindFrm.h"

#include <QAccessible>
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
    FindList->setAccessibleName(QStringLiteral("Appointments"));

    MatchesLbl = new QLabel(this);
    MatchesLbl->setObjectName(QStringLiteral("MatchesLbl"));
    MatchesLbl->setGeometry(PixelRect(120, 4980, 8760, 255));

    CloseButt = NewButton(QStringLiteral("CloseButt"), QStringLiteral("&Close"),
        PixelRect(7200, 5460, 1680, 420), this);
    CloseButt->setAutoDefault(false);
    SetCancelButton(CloseButt);

    connect(SearchText, &QLineEdit::textChanged, this, &FindFrm::SearchText_Change);
    connect(CloseButt, &QPushButton::clicked, this, &FindFrm::CloseButt_Click);
    SearchText->installEventFilter(this);
    FindList->installEventFilter(this);
}

void FindFrm::Form_Load()
{
    findRows_ = new FindListModel(owner_.State(), owner_.Time().Now(), this);
    FindList->setModel(findRows_);
    ChooseNextToCome();
    ShowMatchCount();
    SearchText->setFocus();
    connect(&owner_, &HiddenFrm::AppointmentsLoaded, this, &FindFrm::Appointments_Changed);
    // Its rows are the owner's; a window outliving Quit goes with the owner.
    connect(&owner_, &QObject::destroyed, this, [this] { delete this; });
}

void FindFrm::Find(const QString& query)
{
    SearchText->setText(query);
    SearchText->selectAll();
    SearchText->setFocus();
}

void FindFrm::SearchText_Change()
{
    findRows_->SetQuery(SearchText->text());
    ChooseNextToCome();
    ShowMatchCount();
}

// The rows show the table as it is now; the query stays.
void FindFrm::Appointments_Changed()
{
    findRows_->Reindex(owner_.Time().Now());
    ChooseNextToCome();
    ShowMatchCount();
}

// The next appointment to come is current and chosen; a list with rows
// always has a current one, which a screen reader's table needs.
void FindFrm::ChooseNextToCome()
{
    const int row = findRows_->NextToCome();
    if (row < 0)
        return;
    const QModelIndex index = findRows_->index(row);
    FindList->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    FindList->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

void FindFrm::ShowMatchCount()
{
    const QString count = ToQString(MatchCountText(findRows_->rowCount()));
    MatchesLbl->setText(count);
    // Heard where the user types, as the list narrows.
    SearchText->setAccessibleDescription(count);
    FindList->setAccessibleDescription(count);
    QAccessibleEvent changed(SearchText, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

void FindFrm::CloseButt_Click()
{
    close();
}

// Up and Down in the search box move through the list.
bool FindFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return ToolDialog::eventFilter(watched, event);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (watched == SearchText) {
        switch (key.key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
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
    static QPointer<FindFrm> open;
    if (open == nullptr) {
        open = new FindFrm(owner);
        open->setAttribute(Qt::WA_DeleteOnClose);
        owner.KeepRunningWhileOpen(*open);
    }
    if (!query.isEmpty())
        open->Find(query);
    open->show();
    open->raise();
    open->activateWindow();
}

void ShowDayInFindFrm(HiddenFrm& owner, Date day)
{
    ShowFindFrm(owner, ToQString(DayMonthYearText(day)));
}

} // namespace pebble

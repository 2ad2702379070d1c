#include "app/editing/DeleteFrm.h"

#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>

#include "app/common/DialogFrame.h"
#include "app/common/Twips.h"
#include "app/editing/DeleteListModel.h"
#include "app/owner/HiddenFrm.h"
#include "core/editing/DeleteAppointment.h"
#include "core/store/TableChange.h"

namespace pebble {

DeleteFrm::DeleteFrm(HiddenFrm& owner)
    : ToolDialog(QStringLiteral("Delete an Appointment"), 10935, 6330)
    , owner_(owner)
{
    Label1 = new QLabel(QStringLiteral("&Please select the appointment to delete:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(PixelRect(120, 120, 3255, 255));
    GrowToFitCaption(*Label1);

    DeleteList = new QListView(this);
    DeleteList->setObjectName(QStringLiteral("DeleteList"));
    DeleteList->setGeometry(PixelRect(120, 480, 10695, 5100));
    DeleteList->setSelectionMode(QAbstractItemView::SingleSelection);
    DeleteList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every row is one line of text: the view need not measure 32767 of them.
    DeleteList->setUniformItemSizes(true);
    Label1->setBuddy(DeleteList);
    // Qt names a list for screen readers only from its own name, never from
    // the label it is the buddy of.
    DeleteList->setAccessibleName(Label1->text().remove(QLatin1Char('&')));

    DeleteButt = new QPushButton(QStringLiteral("&Delete"), this);
    DeleteButt->setObjectName(QStringLiteral("DeleteButt"));
    DeleteButt->setGeometry(PixelRect(7080, 5760, 1815, 495));

    CloseButt = new QPushButton(QStringLiteral("&Close"), this);
    CloseButt->setObjectName(QStringLiteral("CloseButt"));
    CloseButt->setGeometry(PixelRect(9000, 5760, 1815, 495));
    CloseButt->setDefault(true);

    connect(DeleteButt, &QPushButton::clicked, this, &DeleteFrm::DeleteButt_Click);
    connect(CloseButt, &QPushButton::clicked, this, &DeleteFrm::CloseButt_Click);
    Form_Load();
}

void DeleteFrm::Form_Load()
{
    deleteRows_ = new DeleteListModel(owner_.State(), this);
    DeleteList->setModel(deleteRows_);
    // A screen reader reads the list as a table, and Qt's table can bring
    // it down while no cell is current; the first row is, chosen by nobody.
    if (deleteRows_->rowCount() > 0)
        DeleteList->selectionModel()->setCurrentIndex(deleteRows_->index(0), QItemSelectionModel::NoUpdate);
}

void DeleteFrm::DeleteButt_Click()
{
    if (owner_.Boxes().Show("Are you sure you want to delete this appointment?", "pebbleJOURNAL",
            MessageButtons::YesNo, MessageIcon::None)
        != MessageAnswer::Yes)
        return;
    // The chosen appointment, taken by its content before a load of the
    // changed file moves the rows; the rows are not read again, as the
    // dialog closes.
    const int shownRow = SelectedRow();
    const TableChange deletion = DeletionOf(owner_.State(), shownRow);
    owner_.StopHoldingLoads(*this);
    owner_.LoadAppointmentsIfChanged();
    const int row = deletion.deleted.empty() ? -1 : SlotStoring(owner_.State(), deletion.deleted.front(), shownRow);
    DeleteAppointment(
        owner_.State(), row, [this, &deletion] { return owner_.SaveAppointments(deletion); },
        [this] { owner_.LoadAppointments(); });
    close();
}

void DeleteFrm::CloseButt_Click()
{
    close();
}

int DeleteFrm::SelectedRow() const
{
    const QModelIndexList selected = DeleteList->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void ShowDeleteFrm(HiddenFrm& owner)
{
    static QPointer<DeleteFrm> open;
    if (open && open->isVisible())
        return;
    open = new DeleteFrm(owner);
    open->setAttribute(Qt::WA_DeleteOnClose);
    // Quit while it is open closes down at once, but the run ends only when
    // it has closed.
    owner.KeepRunningWhileOpen(*open);
    // Its rows are table slots.
    owner.HoldLoadsWhileOpen(*open);
    open->exec();
}

} // namespace pebble

#include "app/editing/DeleteFrm.h"

#include <algorithm>

#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>

#include "app/common/DialogFrame.h"
#include "app/common/Twips.h"
#include "app/editing/DeleteAfterAsking.h"
#include "app/editing/DeleteListModel.h"
#include "app/owner/HiddenFrm.h"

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
    DeleteList->setSelectionMode(QAbstractItemView::ExtendedSelection);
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
    DeleteList->installEventFilter(this);
    Form_Load();
}

void DeleteFrm::Form_Load()
{
    deleteRows_ = new DeleteListModel(owner_.State(), this);
    DeleteList->setModel(deleteRows_);
    Table_Changed();
    connect(&owner_, &HiddenFrm::TableChanged, this, &DeleteFrm::Table_Changed);
}

// A screen reader reads the list as a table, and Qt's table can bring it
// down while no cell is current; the first row is, chosen by nobody.
void DeleteFrm::Table_Changed()
{
    deleteRows_->Refresh();
    if (deleteRows_->rowCount() > 0)
        DeleteList->selectionModel()->setCurrentIndex(deleteRows_->index(0), QItemSelectionModel::NoUpdate);
}

void DeleteFrm::DeleteButt_Click()
{
    DeleteAfterAsking(owner_, SelectedRows(), this);
}

void DeleteFrm::CloseButt_Click()
{
    close();
}

std::vector<int> DeleteFrm::SelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : DeleteList->selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool DeleteFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DeleteList && event->type() == QEvent::KeyPress
        && static_cast<const QKeyEvent&>(*event).key() == Qt::Key_Delete) {
        DeleteButt->click();
        return true;
    }
    return ToolDialog::eventFilter(watched, event);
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
    open->exec();
}

} // namespace pebble

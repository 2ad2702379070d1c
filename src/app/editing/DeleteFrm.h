#pragma once

#include <vector>

#include "app/dialogs/ToolDialog.h"

class QLabel;
class QListView;
class QPushButton;

namespace pebble {

class DeleteListModel;
class HiddenFrm;

// Lists every appointment of the table, one row each in table order, and
// deletes the chosen ones (several with Shift or Ctrl) after a question that
// names them; Delete on the list does it too. It stays open for more.
class DeleteFrm final : public ToolDialog {
    Q_OBJECT

public:
    explicit DeleteFrm(HiddenFrm& owner);

private:
    void Form_Load();
    void Table_Changed();
    void DeleteButt_Click();
    void CloseButt_Click();
    std::vector<int> SelectedRows() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    HiddenFrm& owner_;

    QLabel* Label1 = nullptr;
    QListView* DeleteList = nullptr;
    DeleteListModel* deleteRows_ = nullptr;
    QPushButton* DeleteButt = nullptr;
    QPushButton* CloseButt = nullptr;
};

// The menu's "Delete an Appointment": opens the dialog modally and returns
// once it has closed; does nothing while it is open.
void ShowDeleteFrm(HiddenFrm& owner);

} // namespace pebble

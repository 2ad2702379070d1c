#pragma once

#include <vector>

#include "app/dialogs/ToolDialog.h"
#include "core/common/Date.h"
#include "core/state/JournalState.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace pebble {

class FindListModel;
class HiddenFrm;

// "Find an Appointment": every appointment in date order under a search box
// that narrows the list as the user types (words of the description or the
// place, or a date), the next to come chosen, past ones dimmed. Enter or
// Change… changes the chosen appointment, Delete or Delete… deletes the
// chosen ones; "Show deleted" lists the trash instead, where Enter or
// Restore brings the chosen ones back; Import… adds an iCalendar file's
// events. Ctrl+Z and Ctrl+Shift+Z take back and make again the last step,
// said under the list. A screen reader hears how many the list holds. Not
// modal; one at most.
class FindFrm final : public ToolDialog {
    Q_OBJECT

public:
    explicit FindFrm(HiddenFrm& owner);

    // Finds this, as if typed, with the focus in the search box.
    void Find(const QString& query);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void Form_Load();
    void SearchText_Change();
    void Table_Changed();
    void ShowDeletedChk_Click();
    void ChooseNextToCome();
    void ShowMatchCount();
    FindListModel& ShownRows() const;
    std::vector<int> ChosenSlots() const;
    void ChangeButt_Click();
    void DeleteButt_Click();
    void RestoreButt_Click();
    void ImportButt_Click();
    void CloseButt_Click();

    HiddenFrm& owner_;
    // The trash as a table of its own, so that it is found as the table is;
    // its slots are the trash's indices.
    JournalState trash_;

    QLabel* FindLbl = nullptr;
    QLineEdit* SearchText = nullptr;
    QListView* FindList = nullptr;
    FindListModel* findRows_ = nullptr;
    FindListModel* trashRows_ = nullptr;
    QLabel* MatchesLbl = nullptr;
    QLabel* StatusLbl = nullptr;
    QCheckBox* ShowDeletedChk = nullptr;
    QPushButton* ChangeButt = nullptr;
    QPushButton* DeleteButt = nullptr;
    QPushButton* RestoreButt = nullptr;
    QPushButton* ImportButt = nullptr;
    QPushButton* CloseButt = nullptr;
};

// The menu's "Find an Appointment" and Ctrl+F: opens the window, or brings
// it to the front with the focus in its search box when it is open. With a
// query, the window shows what it finds.
void ShowFindFrm(HiddenFrm& owner, const QString& query = {});
// A day's appointments, to change or delete one: F2 or a double click on a
// day of the calendar or the long view.
void ShowDayInFindFrm(HiddenFrm& owner, Date day);
// The menu's "Import an iCalendar File…" and the find window's Import…: a
// file chooser over `parent`, then the owner imports the file chosen.
void ChooseFileToImport(HiddenFrm& owner, QWidget* parent);

} // namespace pebble

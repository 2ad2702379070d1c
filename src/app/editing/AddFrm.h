#pragma once

#include <array>
#include <optional>
#include <string>

#include <QDialog>

#include "core/journal/SeriesScope.h"
#include "core/store/Appointment.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pebble {

class HiddenFrm;
class RecurFrm;

// An appointment to change, and what of its series the change takes. Its
// identity finds its row again after a load moved the rows.
struct AppointmentChange {
    std::string identity;
    SeriesScope scope = SeriesScope::OnlyThis;
    Appointment record;
};

// The add dialog: one appointment, or a series through the recurrence
// dialog, on the owner's CurrentDate, which its day field shows and may
// change. A fresh dialog for every opening; its
// recurrence dialog lives and dies with it.
class AddFrm final : public QDialog {
    Q_OBJECT

public:
    explicit AddFrm(HiddenFrm& owner, QWidget* parent = nullptr);
    // "Change an Appointment": the dialog filled in from the appointment,
    // whose day it may move too; OK replaces it with what the user changed.
    AddFrm(HiddenFrm& owner, const AppointmentChange& change, QWidget* parent = nullptr);

    // Escape and the frame's close box end the dialog as Cancel does.
    void reject() override;

private:
    void CreateControls();
    void SetTabOrder();
    void CreateDayField();
    void Form_Load();
    void FillTimeCombo();
    void MinGapsOpt_Click(int index);
    void RecurButt_Click();
    void OKButt_Click();
    void CancelButt_Click();
    void Warn(const std::string& text);
    void ShowReminderSummary();
    void FillForChange();
    void ChangeOK();

    HiddenFrm& owner_;

    QLineEdit* DescText = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* PlaceText = nullptr;
    QGroupBox* Frame1 = nullptr;
    QComboBox* TimeCombo = nullptr;
    std::array<QRadioButton*, 3> MinGapsOpt {};
    QButtonGroup* minGapsGroup_ = nullptr;
    QGroupBox* Frame2 = nullptr;
    std::array<QCheckBox*, 5> RemindChk {};
    QPushButton* RecurButt = nullptr;
    QPushButton* OKButt = nullptr;
    QPushButton* CancelButt = nullptr;
    RecurFrm* recurFrm_ = nullptr;
    QLabel* summaryLbl_ = nullptr;
    // The day, under the place: the title alone may be cut by the frame.
    QLabel* DayLbl = nullptr;
    QLineEdit* DayText = nullptr;
    // Set in the change mode.
    std::optional<AppointmentChange> change_;
};

// Opens the add dialog modally for owner.State().CurrentDate and returns
// once it has closed; the dialog is destroyed by then.
void ShowAddFrm(HiddenFrm& owner, QWidget* parent = nullptr);

// Opens the appointment in `row` for a change, modally, and returns once the
// dialog has closed. For an appointment of a series it first asks which of
// them the change takes; cancelled there, nothing opens.
void ChangeAppointment(HiddenFrm& owner, int row, QWidget* parent = nullptr);

} // namespace pebble

#pragma once

#include <array>

#include <QDialog>

#include "core/common/MessageBoxes.h"
#include "core/editing/AddAppointment.h"
#include "core/state/JournalState.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pebble {

// The recurrence dialog: how often the appointment being added repeats, and
// until when. The add dialog creates it hidden and shows it modally as often
// as the user asks; OK and Cancel only hide it, so its choices last for that
// one opening of the add dialog.
class RecurFrm final : public QDialog {
    Q_OBJECT

public:
    RecurFrm(JournalState& state, MessageBoxes& messageBoxes, QWidget* parent);

    // The frequency and repeat-until text as they stand now.
    RecurrenceChoice Choice() const;

    // Escape and the frame's close box count as Cancel.
    void reject() override;

private:
    void CreateControls();
    void OKButt_Click();
    void CancelButt_Click();

    JournalState& state_;
    MessageBoxes& messageBoxes_;

    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 5> FreqOpt {};
    QButtonGroup* freqGroup_ = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* RepeatText = nullptr;
    QPushButton* OKButt = nullptr;
    QPushButton* CancelButt = nullptr;
};

} // namespace pebble

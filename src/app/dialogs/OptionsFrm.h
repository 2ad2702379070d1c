#pragma once

#include <array>
#include <functional>

#include "app/dialogs/ToolDialog.h"
#include "core/dialogs/OptionsChoice.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace pebble {

class HiddenFrm;

// The first day of the week and the reminder style. OK stores both in the
// shared state and writes Options.txt at once; Cancel and the close box
// leave them.
class OptionsFrm final : public ToolDialog {
    Q_OBJECT

public:
    // goToTodayIfCalendarVisible runs at OK, after the settings are stored,
    // so that a calendar on the screen is laid out with the new first day.
    OptionsFrm(HiddenFrm& owner, std::function<void()> goToTodayIfCalendarVisible);

private:
    void PlaceWindow() override;
    void Form_Load();
    void OK_Click();
    void Cancel_Click();
    OptionsChoice Choice() const;

    HiddenFrm& owner_;
    std::function<void()> goToTodayIfCalendarVisible_;

    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 2> StartofWeekOpt {};
    QCheckBox* MessageCheck = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* Cancel = nullptr;
};

// The menu's "Options": opens the dialog modally and returns once it has
// closed; does nothing while it is open.
void ShowOptionsFrm(HiddenFrm& owner, std::function<void()> goToTodayIfCalendarVisible);

} // namespace pebble

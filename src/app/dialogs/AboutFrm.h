#pragma once

#include "app/dialogs/ToolDialog.h"

class QPlainTextEdit;
class QPushButton;

namespace pebble {

class HiddenFrm;

// The About box: a credit line, the usage tips and where to find help, in a
// text the user can select and copy but not edit.
class AboutFrm final : public ToolDialog {
    Q_OBJECT

public:
    AboutFrm();

private:
    void PlaceWindow() override;
    void Form_Load();
    void OK_Click();

    QPlainTextEdit* Textbox = nullptr;
    QPushButton* OK = nullptr;
};

// The menu's "About/Help": opens the box modally and returns once it has
// closed; does nothing while it is open.
void ShowAboutFrm(HiddenFrm& owner);

} // namespace pebble

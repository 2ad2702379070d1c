/*
 * Sets up the tool-window dialog frame and caption, presses the chosen cancel button on Escape,
 * and places the window once it has shown.
 */
#include "app/dialogs/ToolDialog.h"

#include <QKeyEvent>
#include <QPushButton>

#include "app/common/DialogFrame.h"

namespace pebble {

ToolDialog::ToolDialog(const QString& caption, int widthTwips, int heightTwips)
    : QDialog(nullptr, FixedToolWindow)
{
    setWindowTitle(caption);
    SetUpDialogFrame(*this, widthTwips, heightTwips);
}

void ToolDialog::keyPressEvent(QKeyEvent* event)
{
    if (!event->matches(QKeySequence::Cancel)) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Escape never reaches QDialog, which would close the dialog.
    if (cancelButton_)
        cancelButton_->click();
}

void ToolDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    PlaceWindow();
}

} // namespace pebble

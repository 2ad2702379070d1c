#pragma once

#include <QDialog>

class QPushButton;

namespace pebble {

// A dialog of the program: a fixed-size tool window (small title bar with a
// close box only, no taskbar button) of its designed size in twips, every
// control in the program's font.
class ToolDialog : public QDialog {
    Q_OBJECT

public:
    ToolDialog(const QString& caption, int widthTwips, int heightTwips);

protected:
    // Escape presses this button; a dialog without one ignores Escape.
    void SetCancelButton(QPushButton* button) { cancelButton_ = button; }

    // Puts the window at its place, when it shows: by then the window system
    // may know the size of its frame, which the place includes.
    virtual void PlaceWindow() { }

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* cancelButton_ = nullptr;
};

} // namespace pebble

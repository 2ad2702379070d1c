#pragma once

#include <optional>

#include <Qt>

class QEvent;
class QKeyEvent;
class QWidget;

namespace pebble {

// A press on a day or a row, from the mouse or from the keyboard: the menu
// key or Shift+F10 counts as the right button. `swallowed` says the control
// must not see the event itself: a right press, and every request for its
// menu, the mouse's having come as the right press already.
struct ControlPress {
    std::optional<Qt::MouseButton> button;
    bool swallowed = false;
};
ControlPress PressOf(const QEvent& event);

// A double click with the left button, or F2, on a day or a row: its
// appointments listed to change or delete.
bool ListsTheDay(const QEvent& event);

// Shift+F10 in `window` asks its focused control for its menu, as the menu
// key does: the X11 platform turns only the menu key into such a request.
// True when the key was Shift+F10.
bool ShiftF10AsMenuKey(QWidget& window, const QKeyEvent& event);

} // namespace pebble

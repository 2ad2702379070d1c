/*
 * Classifies raw events on a day or a row: PressOf reports which button a press or menu request
 * stands for, ListsTheDay spots a left double click or bare F2, and ShiftF10AsMenuKey resends
 * Shift+F10 as a keyboard menu request.
 */
#include "app/common/ContextMenuKey.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace pebble {

ControlPress PressOf(const QEvent& event)
{
    if (event.type() == QEvent::MouseButtonPress) {
        const Qt::MouseButton button = static_cast<const QMouseEvent&>(event).button();
        // Only a right press is swallowed; a left press still reaches the control.
        return { button, button == Qt::RightButton };
    }
    if (event.type() == QEvent::ContextMenu) {
        const bool keyboard = static_cast<const QContextMenuEvent&>(event).reason() == QContextMenuEvent::Keyboard;
        // A mouse-made menu request yields no button, its right press having been reported
        // already, yet is still swallowed.
        return { keyboard ? std::optional(Qt::RightButton) : std::nullopt, true };
    }
    return {};
}

bool ListsTheDay(const QEvent& event)
{
    if (event.type() == QEvent::MouseButtonDblClick)
        return static_cast<const QMouseEvent&>(event).button() == Qt::LeftButton;
    if (event.type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(event);
        // Exact match, so Shift+F2 or Ctrl+F2 does not list the day.
        return key.key() == Qt::Key_F2 && key.modifiers() == Qt::NoModifier;
    }
    return false;
}

bool ShiftF10AsMenuKey(QWidget& window, const QKeyEvent& event)
{
    if (event.key() != Qt::Key_F10 || event.modifiers() != Qt::ShiftModifier)
        return false;
    // With nothing focused, the window itself gets the request, at its own centre.
    QWidget& focus = window.focusWidget() != nullptr ? *window.focusWidget() : window;
    const QPoint at = focus.rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, focus.mapToGlobal(at), event.modifiers());
    QCoreApplication::sendEvent(&focus, &request);
    return true;
}

} // namespace pebble

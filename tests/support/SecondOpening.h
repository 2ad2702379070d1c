#pragma once

#include <functional>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "support/EventLoopWait.h"

namespace pebble::testing {

template <typename Window>
int VisibleWindows()
{
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        count += qobject_cast<Window*>(window) && window->isVisible() ? 1 : 0;
    return count;
}

// A menu command chosen again while its modal window is open: `open` opens
// the window modally, and from within it runs again; the window is then
// closed with the button of that name. Returns how many of the windows were
// on the screen after the second opening, 0 when the first did not open one
// modally. The window must be gone afterwards.
template <typename Window>
int WindowsAfterSecondOpening(const std::function<void()>& open, const char* closeButton)
{
    int afterSecond = 0;
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (!window)
            return;
        open();
        afterSecond = VisibleWindows<Window>();
        window->template findChild<QPushButton*>(closeButton)->click();
    });
    open();
    if (!WaitUntil([] { return VisibleWindows<Window>() == 0; }))
        return -1;
    return afterSecond;
}

} // namespace pebble::testing

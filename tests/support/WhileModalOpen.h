#pragma once

#include <functional>

#include <QApplication>
#include <QObject>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "app/owner/HiddenFrm.h"
#include "support/EventLoopWait.h"

namespace pebble::testing {

// Menu commands chosen while a modal window of type Window is open. `open`
// opens the window modally and returns when it has closed; the window is
// closed with its button of the name given.

template <typename Window>
int VisibleWindows()
{
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets())
        count += qobject_cast<Window*>(window) && window->isVisible() ? 1 : 0;
    return count;
}

// The same command again: how many of the windows are on the screen after
// the second opening (0 when the first opened none modally, -1 when one is
// still there after the close).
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

struct RunEnd {
    bool whileOpen = true;
    bool afterClose = false;
};

// Quit, on a loaded owner: it closes down and is closed. Says whether the run
// had ended while the window was still open, and whether it ended once the
// window had closed.
template <typename Window>
RunEnd QuitWhileOpen(HiddenFrm& owner, const std::function<void()>& open, const char* closeButton)
{
    RunEnd ended;
    bool unloaded = false;
    const QMetaObject::Connection watch = QObject::connect(&owner, &HiddenFrm::Unloaded, [&] { unloaded = true; });
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (!window)
            return;
        owner.CloseDown();
        owner.close();
        QCoreApplication::processEvents();
        ended.whileOpen = unloaded;
        window->template findChild<QPushButton*>(closeButton)->click();
    });
    open();
    ended.afterClose = WaitUntil([&] { return unloaded; });
    QObject::disconnect(watch);
    return ended;
}

} // namespace pebble::testing

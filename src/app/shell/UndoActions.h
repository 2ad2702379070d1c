#pragma once

#include <QObject>

namespace pebble {

class DesktopNotifications;
class HiddenFrm;

// "Undo" chosen on a notification that confirmed a deletion takes back the
// most recent step, as Ctrl+Z does, and says what it did. Answers that come
// after Quit are dropped.
class UndoActions final : public QObject {
public:
    UndoActions(DesktopNotifications& notifications, HiddenFrm& owner);
};

} // namespace pebble

/*
 * Routes Undo and Redo from the owner to a tray notification and back to the caller, and binds
 * Ctrl+Z and Ctrl+Shift+Z in a window to them. AddUndoShortcuts makes two window shortcuts and
 * puts one filter on the window's children, so a text box's own undo does not take the keys first.
 */
#include "app/editing/UndoSteps.h"

#include <QKeyEvent>
#include <QShortcut>

#include "app/owner/HiddenFrm.h"

namespace pebble {

namespace {

const QKeySequence undoKeys(Qt::CTRL | Qt::Key_Z);
const QKeySequence redoKeys(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);

// A text box claims Ctrl+Z for its own undo before any shortcut of the
// window; in these windows the keys are the program's.
class LeaveUndoKeysToWindow final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Swallowing the override keeps the text box from claiming the keys, so the window's
        // QShortcut fires instead; any other combination passes on.
        if (event->type() == QEvent::ShortcutOverride) {
            const auto& key = static_cast<const QKeyEvent&>(*event);
            const QKeySequence pressed(key.keyCombination());
            if (pressed == undoKeys || pressed == redoKeys)
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

std::string UndoStep(HiddenFrm& owner)
{
    const std::string said = owner.Undo();
    owner.Tray().ShowBalloon(BalloonInfoIcon, "Undo", said);
    return said;
}

std::string RedoStep(HiddenFrm& owner)
{
    const std::string said = owner.Redo();
    owner.Tray().ShowBalloon(BalloonInfoIcon, "Redo", said);
    return said;
}

void AddUndoShortcuts(QWidget& window, HiddenFrm& owner, std::function<void(const std::string&)> said)
{
    const auto take = [&owner, said](std::string (*step)(HiddenFrm&)) {
        const std::string sentence = step(owner);
        if (said)
            said(sentence);
    };
    QObject::connect(new QShortcut(undoKeys, &window), &QShortcut::activated, &window, [take] { take(&UndoStep); });
    QObject::connect(new QShortcut(redoKeys, &window), &QShortcut::activated, &window, [take] { take(&RedoStep); });
    auto* filter = new LeaveUndoKeysToWindow(&window);
    // Only children that exist now get the filter; a control added to the window later keeps its
    // own Ctrl+Z.
    for (QWidget* control : window.findChildren<QWidget*>())
        control->installEventFilter(filter);
}

} // namespace pebble

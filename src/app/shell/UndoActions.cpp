/*
 * Runs UndoStep on the owner when a notification's Undo is chosen, but only while the owner's
 * reminders are still running.
 */
#include "app/shell/UndoActions.h"

#include "app/editing/UndoSteps.h"
#include "app/owner/HiddenFrm.h"
#include "app/shell/DesktopNotifications.h"

namespace pebble {

UndoActions::UndoActions(DesktopNotifications& notifications, HiddenFrm& owner)
{
    connect(&notifications, &DesktopNotifications::UndoChosen, this, [&owner] {
        if (owner.Reminders().Running())
            UndoStep(owner);
    });
}

} // namespace pebble

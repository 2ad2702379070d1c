#pragma once

#include <functional>
#include <string>

class QWidget;

namespace pebble {

class HiddenFrm;

// Undo and Redo of the owner's most recent step, and what they did in a
// notification titled "Undo" or "Redo": a sentence such as the step's or
// "Nothing to undo.". Returned too, for a window that also shows it.
std::string UndoStep(HiddenFrm& owner);
std::string RedoStep(HiddenFrm& owner);

// Ctrl+Z is UndoStep and Ctrl+Shift+Z RedoStep anywhere in `window`, also
// where the focus is in a text box; `said` is handed each sentence.
void AddUndoShortcuts(QWidget& window, HiddenFrm& owner, std::function<void(const std::string&)> said = {});

} // namespace pebble

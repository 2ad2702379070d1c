#pragma once

#include <vector>

class QWidget;

namespace pebble {

class HiddenFrm;

// Deletes the appointments in table rows `rows` once the user said Yes to a
// question that names them. One appointment of a series first asks which of
// them to delete; several chosen rows are deleted as chosen. The deletion is
// one step that Undo takes back, and a notification says what went, with
// "Undo" where the desktop shows actions. True when something was deleted.
bool DeleteAfterAsking(HiddenFrm& owner, const std::vector<int>& rows, QWidget* parent);

} // namespace pebble

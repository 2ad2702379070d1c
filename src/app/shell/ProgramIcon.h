#pragma once

#include <QIcon>

namespace pebble {

// The program's own icon, drawn at every size a tray or a title bar asks for:
// a calendar page with a red header and a pebble on it.
QIcon ProgramIcon();

} // namespace pebble

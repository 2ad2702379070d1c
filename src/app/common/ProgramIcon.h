#pragma once

#include <QIcon>
#include <QImage>

namespace pebble {

// The program's own icon, drawn at every size a tray or a title bar asks for:
// a calendar page with a red header and a pebble on it.
QIcon ProgramIcon();
// The same picture at one size, for the icon files the desktop's menus show.
QImage ProgramIconImage(int size);

} // namespace pebble

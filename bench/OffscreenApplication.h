#pragma once

namespace pebble {

// The one QApplication of a window benchmark program, on Qt's offscreen
// platform unless QT_QPA_PLATFORM names another. Harmless to call again.
void StartApplication();

} // namespace pebble

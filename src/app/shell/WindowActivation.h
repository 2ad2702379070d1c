#pragma once

#include "core/shell/LaunchTokens.h"

class QWidget;

namespace pebble {

// Shows `window` and brings it to the front with the focus, as a tray click
// does. A desktop that prevents focus stealing lets it through with the
// tokens of the launch that asked for it: on X11 the startup id, which also
// ends the launcher's busy feedback, on Wayland the activation token.
void ShowWithFocus(QWidget& window, const LaunchTokens& tokens = {});

} // namespace pebble

#pragma once

#include "common/Clock.h"
#include "common/Notifier.h"
#include "shell/HiddenFrm.h"
#include "store/JournalState.h"

namespace pebble {

// The start-up routine: empties the table, loads the owner window (tray icon,
// data files, reminder timer) and announces today's appointments in a balloon.
// The program then lives in its event loop.
void Main(JournalState& state, HiddenFrm& hiddenFrm, Notifier& notifier, const Clock& clock);

} // namespace pebble

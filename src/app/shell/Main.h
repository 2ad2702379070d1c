#pragma once

#include "app/owner/HiddenFrm.h"
#include "core/common/Clock.h"
#include "core/common/Notifier.h"
#include "core/state/JournalState.h"

namespace pebble {

// The start-up routine: empties the table, loads the owner window (tray icon,
// data files, reminder timer) and announces today's appointments in a balloon.
// The program then lives in its event loop.
void Main(JournalState& state, HiddenFrm& hiddenFrm, Notifier& notifier, const Clock& clock);

} // namespace pebble

#pragma once

#include "app/owner/HiddenFrm.h"
#include "core/common/Clock.h"
#include "core/common/Notifier.h"
#include "core/state/JournalState.h"

namespace pebble {

// Told once, at the first start on a data folder, after the announcement.
inline constexpr const char* StartHintTitle = "pebbleJOURNAL";
inline constexpr const char* StartHintText
    = "pebbleJOURNAL is in the notification area: click it for the calendar, right-click a day to add an appointment";

// The start-up routine: empties the table, loads the owner window (tray icon,
// data files, reminder timer) and announces today's appointments in a balloon,
// followed at the first start on the folder by the start hint.
// The program then lives in its event loop.
void Main(JournalState& state, HiddenFrm& hiddenFrm, Notifier& notifier, const Clock& clock);

} // namespace pebble

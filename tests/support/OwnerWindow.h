#pragma once

#include <string>
#include <vector>

#include "app/owner/HiddenFrm.h"
#include "core/reminders/ReminderStateFile.h"
#include "support/RecordingMessageBoxes.h"
#include "support/RecordingTray.h"
#include "support/SetClock.h"
#include "support/TempFolder.h"

namespace pebble::testing {

// The owner window that a window under test is handed, not loaded, on a
// fresh temporary data folder: the clock is set, every box is recorded and
// answered, the tray records what it is asked.
struct OwnerWindow {
    explicit OwnerWindow(Date now)
        : clock(now)
    {
    }

    TempFolder folder;
    JournalState state;
    SetClock clock;
    RecordingMessageBoxes boxes;
    std::vector<std::string> log;
    RecordingTray tray { log, 1 };
    HiddenFrm owner { state, clock, boxes, tray, folder.Path(), folder / ReminderStateFileName };
};

} // namespace pebble::testing

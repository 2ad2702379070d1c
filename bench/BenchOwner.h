#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/owner/HiddenFrm.h"
#include "core/reminders/ReminderStateFile.h"
#include "support/RecordingMessageBoxes.h"
#include "support/RecordingTray.h"
#include "support/SetClock.h"

namespace pebble {

// The owner a window benchmark hands its windows: the table given, the data
// files and the reminder state in `folder`, the clock standing at `now`,
// boxes and tray recorded rather than shown.
struct BenchOwner {
    BenchOwner(JournalState& table, const std::filesystem::path& folder, Date now)
        : clock { now }
        , window(table, clock, boxes, tray, folder, folder / ReminderStateFileName)
    {
    }

    testing::SetClock clock;
    testing::RecordingMessageBoxes boxes;
    std::vector<std::string> log;
    testing::RecordingTray tray { log, 1 };
    HiddenFrm window;
};

} // namespace pebble

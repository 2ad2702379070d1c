#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/common/Date.h"

namespace pebble {

// When the tray program runs a sync, and what its tip and notifications say
// of them. One sync runs at a time; a reason to sync while one runs makes
// one more run after it, however many reasons came.
class SyncSchedule {
public:
    // A reason to sync came: true when one is to start now.
    bool Wanted();
    // A sync ended, with the line its failure gave (empty when it went
    // well). The notification to show: only the first failure after a
    // success (or the start) is told, and a success says nothing.
    std::optional<std::string> Ended(bool succeeded, const std::string& why, Date now);
    // After Ended: another sync is due, for reasons that came meanwhile.
    bool Again() const { return again_; }

    // The tray tip's line: "Synced at 14:05", "Not synced: why", or nothing
    // before the first sync ended.
    std::string TipLine() const { return tipLine_; }

private:
    bool running_ = false;
    bool again_ = false;
    bool failing_ = false;
    std::string tipLine_;
};

// The wall clock moved by more than a minute beside the time that passed:
// the machine slept, or its clock was set.
bool ClockJumped(Date wallBefore, Date wallNow, std::int64_t elapsedSeconds);

} // namespace pebble

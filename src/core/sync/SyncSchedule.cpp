/*
 * Tracks whether a sync runs, whether another is owed, and whether the last one failed, so that a
 * run of failures is announced once, until a success.
 */
#include "core/sync/SyncSchedule.h"

#include <cstdlib>

#include "core/common/DateText.h"

namespace pebble {

bool SyncSchedule::Wanted()
{
    if (running_) {
        again_ = true;
        return false;
    }
    running_ = true;
    again_ = false;
    return true;
}

std::optional<std::string> SyncSchedule::Ended(bool succeeded, const std::string& why, Date now)
{
    running_ = false;
    if (succeeded) {
        failing_ = false;
        tipLine_ = "Synced at " + Time24Text(now);
        return std::nullopt;
    }
    tipLine_ = "Not synced: " + why;
    if (failing_)
        return std::nullopt;
    failing_ = true;
    return "The appointments could not be synced: " + why;
}

bool ClockJumped(Date wallBefore, Date wallNow, std::int64_t elapsedSeconds)
{
    // Compares the wall clock's difference with the elapsed seconds; a gap of more than 60 seconds
    // either way counts as a jump.
    return std::llabs(SecondDifference(wallBefore, wallNow) - elapsedSeconds) > 60;
}

} // namespace pebble

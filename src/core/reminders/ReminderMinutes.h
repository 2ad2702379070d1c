#pragma once

#include <cstdint>
#include <vector>

#include "core/common/Date.h"

namespace pebble {

// Which clock minutes the reminder passes check. A reminder belongs to one
// clock minute, and timer ticks do not land once in each: a late tick skips
// a minute, an early one lands again in the minute just checked, and a
// machine that sleeps skips every minute of its sleep. So each pass asks for
// its minutes here: those since the last one checked, up to its own, each
// once.
//
// The clock may also be set back. By at most CatchUpLimit minutes (summer
// time ending, a correction) it lands among minutes already checked, and
// nothing is checked again until it has passed the last one. Set back
// further, the clock was wrong before; waiting for it would silence the
// reminders for as long, so passes go on at once from the minute it shows.
class ReminderMinutes {
public:
    // The most minutes that one late pass checks before its own. An hour is
    // the longest lead time, so a sleep of up to an hour, or the hour that the
    // clock skips when summer time begins, loses nothing; after a longer sleep
    // only its last hour is shown, not a day's worth of reminders long past.
    static constexpr std::int64_t CatchUpLimit = 60;

    // The minute of startUp counts as checked: what is due in it or before
    // it is never shown.
    void Start(Date startUp);
    // From now on no minute is due, and a pass under way checks no further one.
    void Stop();
    bool Running() const { return running_; }

    // The minutes that a pass at `now` checks, oldest first, each with its
    // seconds 0; from here on they count as checked. Minutes of an earlier
    // day than now's are never checked late.
    std::vector<Date> TakeDue(Date now);

private:
    Date lastChecked_;
    bool running_ = false;
};

} // namespace pebble

#pragma once

#include <cstdint>
#include <optional>

#include "core/common/Clock.h"
#include "core/common/Date.h"

namespace pebble {

// A run of consecutive clock minutes, first to last, both included, each
// with its seconds 0.
struct MinuteRange {
    Date first;
    Date last;

    bool operator==(const MinuteRange&) const = default;
};

// The last minute checked, with the UTC offset of the clock that showed it:
// the moment it was. A state file of an earlier build knows the minute only.
struct CheckedMinute {
    Date minute;
    std::optional<std::int32_t> utcOffsetMinutes;

    bool operator==(const CheckedMinute&) const = default;
};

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
    // only its last hour is shown one by one, not a day's worth of reminders
    // long past.
    static constexpr std::int64_t CatchUpLimit = 60;
    // How far back the minutes that nobody saw reach: a pass's own minute and
    // the ones before it, a day in all. Older reminders are of no more use.
    static constexpr std::int64_t MissedLimit = 24 * 60;

    // The minute of startUp counts as checked: nothing due in it or before it
    // gets a pass. `checkedBefore` is the last minute that the previous run
    // checked, when it is known. The result is what fell due since, unseen:
    // the minutes after checkedBefore up to startUp's own, within MissedLimit.
    // When the clock shows an earlier minute than checkedBefore though the
    // moment is later, the clock went back with its offset (summer time
    // ended, as it may have during the previous run): the minutes up to
    // checkedBefore were checked already, and wait as they would have in one
    // run, for as long as the clock may be set back.
    std::optional<MinuteRange> Start(LocalTime startUp, std::optional<CheckedMinute> checkedBefore = std::nullopt);
    // From now on no minute is due, and a pass under way checks no further one.
    void Stop();
    bool Running() const { return running_; }
    CheckedMinute LastChecked() const { return { lastChecked_, lastCheckedOffset_ }; }

    struct Due {
        // Minutes skipped beyond the catch-up, within MissedLimit: their
        // reminders are not shown one by one but listed as missed.
        std::optional<MinuteRange> missed;
        // The minutes this pass checks, its own last. Minutes of an earlier
        // day than now's are never checked late.
        std::optional<MinuteRange> checked;
    };
    // The minutes of a pass at `now`; from here on they count as checked.
    Due TakeDue(LocalTime now);

private:
    Date lastChecked_;
    std::int32_t lastCheckedOffset_ = 0;
    bool running_ = false;
};

// The minute that a moment lies in, its seconds 0.
Date MinuteOf(Date time);

} // namespace pebble

#include "core/reminders/ReminderMinutes.h"

#include <algorithm>

namespace pebble {

Date MinuteOf(Date time)
{
    return time.AddSeconds(-time.Second());
}

namespace {

// The minutes after `after` up to `last`, no more than MissedLimit of them
// counted back from `now`'s minute.
std::optional<MinuteRange> Unseen(Date after, Date last, Date now)
{
    const Date first = std::max(after.AddMinutes(1), now.AddMinutes(1 - ReminderMinutes::MissedLimit));
    if (first > last)
        return std::nullopt;
    return MinuteRange { first, last };
}

} // namespace

std::optional<MinuteRange> ReminderMinutes::Start(Date startUp, std::optional<Date> checkedBefore)
{
    lastChecked_ = MinuteOf(startUp);
    running_ = true;
    if (!checkedBefore)
        return std::nullopt;
    return Unseen(MinuteOf(*checkedBefore), lastChecked_, lastChecked_);
}

void ReminderMinutes::Stop()
{
    running_ = false;
}

ReminderMinutes::Due ReminderMinutes::TakeDue(Date now)
{
    if (!running_)
        return {};
    const Date minute = MinuteOf(now);
    Date first = minute;
    Due due;
    if (minute > lastChecked_) { // the minutes since the last check: today's, and no more than the limit
        first = std::max({ lastChecked_.AddMinutes(1), minute.AddMinutes(-CatchUpLimit), minute.Midnight() });
        due.missed = Unseen(lastChecked_, first.AddMinutes(-1), minute);
    } else if (minute >= lastChecked_.AddMinutes(-CatchUpLimit)) { // checked already, or the clock set back a little
        return {};
    }
    lastChecked_ = minute;
    due.checked = MinuteRange { first, minute };
    return due;
}

} // namespace pebble

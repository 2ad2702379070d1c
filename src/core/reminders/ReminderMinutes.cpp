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

// The clock shows `now` a little before `before`, though time went on.
bool WentBackWithItsOffset(const CheckedMinute& before, const LocalTime& now)
{
    return before.utcOffsetMinutes && before.minute > now.local
        && before.minute <= now.local.AddMinutes(ReminderMinutes::CatchUpLimit)
        && LocalTime { before.minute, *before.utcOffsetMinutes }.Utc() <= now.Utc();
}

} // namespace

std::optional<MinuteRange> ReminderMinutes::Start(LocalTime startUp, std::optional<CheckedMinute> checkedBefore)
{
    const LocalTime minute { MinuteOf(startUp.local), startUp.utcOffsetMinutes };
    lastChecked_ = minute.local;
    lastCheckedOffset_ = minute.utcOffsetMinutes;
    running_ = true;
    if (!checkedBefore)
        return std::nullopt;
    const CheckedMinute before { MinuteOf(checkedBefore->minute), checkedBefore->utcOffsetMinutes };
    if (WentBackWithItsOffset(before, minute)) {
        lastChecked_ = before.minute;
        lastCheckedOffset_ = *before.utcOffsetMinutes;
        return std::nullopt;
    }
    return Unseen(before.minute, lastChecked_, lastChecked_);
}

void ReminderMinutes::Stop()
{
    running_ = false;
}

ReminderMinutes::Due ReminderMinutes::TakeDue(LocalTime now)
{
    if (!running_)
        return {};
    const Date minute = MinuteOf(now.local);
    Date first = minute;
    Due due;
    if (minute > lastChecked_) { // the minutes since the last check: today's, and no more than the limit
        first = std::max({ lastChecked_.AddMinutes(1), minute.AddMinutes(-CatchUpLimit), minute.Midnight() });
        due.missed = Unseen(lastChecked_, first.AddMinutes(-1), minute);
    } else if (minute >= lastChecked_.AddMinutes(-CatchUpLimit)) { // checked already, or the clock set back a little
        return {};
    }
    lastChecked_ = minute;
    lastCheckedOffset_ = now.utcOffsetMinutes;
    due.checked = MinuteRange { first, minute };
    return due;
}

} // namespace pebble

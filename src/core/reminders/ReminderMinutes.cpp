#include "core/reminders/ReminderMinutes.h"

#include <algorithm>

namespace pebble {

namespace {

Date MinuteOf(Date time)
{
    return time.AddSeconds(-time.Second());
}

} // namespace

void ReminderMinutes::Start(Date startUp)
{
    lastChecked_ = MinuteOf(startUp);
    running_ = true;
}

void ReminderMinutes::Stop()
{
    running_ = false;
}

std::vector<Date> ReminderMinutes::TakeDue(Date now)
{
    if (!running_)
        return {};
    const Date minute = MinuteOf(now);
    Date first = minute;
    if (minute > lastChecked_) // the minutes since the last check: today's, and no more than the limit
        first = std::max({ lastChecked_.AddMinutes(1), minute.AddMinutes(-CatchUpLimit), minute.Midnight() });
    else if (minute >= lastChecked_.AddMinutes(-CatchUpLimit)) // checked already, or the clock set back a little
        return {};
    lastChecked_ = minute;

    std::vector<Date> due;
    for (Date checked = first; checked <= minute; checked = checked.AddMinutes(1))
        due.push_back(checked);
    return due;
}

} // namespace pebble

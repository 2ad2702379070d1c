#include "core/common/Clock.h"

#include <ctime>

namespace pebble {

namespace {

Date FromBrokenDown(const std::tm& time)
{
    // A leap second (tm_sec 60) counts as the last second of its minute.
    const int second = time.tm_sec > 59 ? 59 : time.tm_sec;
    return *Date::FromParts(time.tm_year + 1900, time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min, second);
}

} // namespace

LocalTime SystemClock::NowWithOffset() const
{
    const std::time_t seconds = std::time(nullptr);
    std::tm local {};
    localtime_r(&seconds, &local);
    return { FromBrokenDown(local), static_cast<std::int32_t>(local.tm_gmtoff / 60) };
}

Date UtcNow()
{
    const std::time_t seconds = std::time(nullptr);
    std::tm utc {};
    gmtime_r(&seconds, &utc);
    return FromBrokenDown(utc);
}

} // namespace pebble

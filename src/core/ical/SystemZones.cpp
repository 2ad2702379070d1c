#include "core/ical/SystemZones.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace pebble {

namespace {

Date FromBrokenDown(const std::tm& parts)
{
    return *Date::FromParts(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
        parts.tm_sec > 59 ? 59 : parts.tm_sec);
}

// TZ set to another zone for as long as it lives, and put back as it was:
// the C library takes its zone from TZ and nowhere else.
class ZoneForAWhile {
public:
    explicit ZoneForAWhile(std::string_view zone)
    {
        if (const char* was = std::getenv("TZ"))
            was_ = was;
        setenv("TZ", (":" + std::string(zone)).c_str(), 1);
        tzset();
    }
    ~ZoneForAWhile()
    {
        if (was_)
            setenv("TZ", was_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ZoneForAWhile(const ZoneForAWhile&) = delete;
    ZoneForAWhile& operator=(const ZoneForAWhile&) = delete;

private:
    std::optional<std::string> was_;
};

} // namespace

std::int64_t MomentOfUtc(Date utcWall)
{
    return utcWall.DayNumber() * Date::SecondsPerDay + utcWall.SecondOfDay();
}

Date UtcWallOf(std::int64_t moment)
{
    return Date().AddSeconds(moment);
}

Date MachineWallOf(std::int64_t moment)
{
    const auto seconds = static_cast<std::time_t>(moment);
    std::tm parts {};
    localtime_r(&seconds, &parts);
    return FromBrokenDown(parts);
}

Date ZoneWallOf(std::string_view zone, std::int64_t moment)
{
    const ZoneForAWhile inZone(zone);
    return MachineWallOf(moment);
}

bool SystemKnowsZone(std::string_view name)
{
    // Only names inside the zone folder: never a path that leads out of it.
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos)
        return false;
    const char* folder = std::getenv("TZDIR");
    const std::filesystem::path file
        = std::filesystem::path(folder && *folder ? folder : "/usr/share/zoneinfo") / std::string(name);
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    return in.read(magic, 4) && std::string_view(magic, 4) == "TZif";
}

std::int64_t MomentOfWall(Date wall, const std::function<int(std::int64_t)>& offsetAt)
{
    // No zone is a day away from UTC, and no clock changes twice in two days:
    // the offsets a day either side are those before and after any change.
    const std::int64_t asUtc = MomentOfUtc(wall);
    const std::int64_t before = asUtc - offsetAt(asUtc - Date::SecondsPerDay);
    const std::int64_t after = asUtc - offsetAt(asUtc + Date::SecondsPerDay);
    const auto shows = [&](std::int64_t moment) { return asUtc - offsetAt(moment) == moment; };
    if (shows(before) && shows(after))
        return std::min(before, after);
    return shows(after) ? after : before;
}

std::int64_t MomentOfZoneWall(std::string_view zone, Date wall)
{
    const ZoneForAWhile inZone(zone);
    // Not mktime: it reads a time shown twice by the guess it made last.
    return MomentOfWall(wall, [](std::int64_t moment) {
        const auto seconds = static_cast<std::time_t>(moment);
        std::tm parts {};
        localtime_r(&seconds, &parts);
        return static_cast<int>(parts.tm_gmtoff);
    });
}

} // namespace pebble

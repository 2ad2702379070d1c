#include "core/ical/FileZone.h"

#include "core/ical/IcalValues.h"
#include "core/ical/SystemZones.h"

namespace pebble {

namespace {

// "+0100", "-0500", "+053000": seconds east of UTC.
std::optional<int> ReadOffset(std::string_view text)
{
    if ((text.size() != 5 && text.size() != 7) || (text[0] != '+' && text[0] != '-'))
        return std::nullopt;
    int seconds = 0;
    for (std::size_t i = 1; i < text.size(); i += 2) {
        if (text[i] < '0' || text[i] > '9' || text[i + 1] < '0' || text[i + 1] > '9')
            return std::nullopt;
        const int part = (text[i] - '0') * 10 + (text[i + 1] - '0');
        seconds = seconds * 60 + part;
    }
    if (text.size() == 5)
        seconds *= 60;
    return text[0] == '-' ? -seconds : seconds;
}

} // namespace

std::optional<FileZone> FileZone::Read(const IcalComponent& vtimezone)
{
    FileZone zone;
    for (const IcalComponent& part : vtimezone.components) {
        if (part.name != "STANDARD" && part.name != "DAYLIGHT")
            continue;
        const IcalProperty* start = part.Find("DTSTART");
        const IcalProperty* from = part.Find("TZOFFSETFROM");
        const IcalProperty* to = part.Find("TZOFFSETTO");
        const std::optional<IcalTime> startTime = start ? ReadIcalTime(start->value) : std::nullopt;
        const std::optional<int> offsetFrom = from ? ReadOffset(from->value) : std::nullopt;
        const std::optional<int> offsetTo = to ? ReadOffset(to->value) : std::nullopt;
        if (!startTime || !offsetTo)
            continue;
        Observance observance { startTime->wall, offsetFrom.value_or(*offsetTo), *offsetTo, {}, {}, {} };
        if (const IcalProperty* rule = part.Find("RRULE")) {
            observance.rule = ReadRecurrenceRule(rule->value).rule;
            if (observance.rule && observance.rule->until) {
                const IcalTime& until = *observance.rule->until;
                // An onset's UNTIL is in UTC; onsets are wall times of the offset before them.
                observance.until = until.utc ? until.wall.AddSeconds(observance.offsetFrom) : until.wall;
            }
        }
        for (const IcalProperty& property : part.properties) {
            if (property.name != "RDATE")
                continue;
            std::string_view list = property.value;
            for (std::size_t comma = 0; comma != std::string_view::npos; list.remove_prefix(comma + 1)) {
                comma = list.find(',');
                if (const std::optional<IcalTime> date = ReadIcalTime(list.substr(0, comma)))
                    observance.dates.push_back(date->wall);
                if (comma == std::string_view::npos)
                    break;
            }
        }
        zone.observances_.push_back(std::move(observance));
    }
    if (zone.observances_.empty())
        return std::nullopt;
    return zone;
}

std::vector<Date> FileZone::OnsetsUpTo(const Observance& observance, Date last) const
{
    std::vector<Date> onsets { observance.start };
    for (const Date date : observance.dates)
        onsets.push_back(date);
    if (observance.rule && observance.start <= last) {
        const std::vector<Date> ruled
            = ExpandRule(*observance.rule, observance.start, observance.until, last.AddYears(-2), last, 1000).starts;
        onsets.insert(onsets.end(), ruled.begin(), ruled.end());
    }
    return onsets;
}

int FileZone::OffsetAt(std::int64_t when, Date last, bool byMoment) const
{
    std::optional<std::pair<std::int64_t, int>> latest;
    const Observance* first = &observances_.front();
    for (const Observance& observance : observances_) {
        for (const Date onset : OnsetsUpTo(observance, last)) {
            const std::int64_t at = MomentOfUtc(onset) - (byMoment ? observance.offsetFrom : 0);
            if (at <= when && (!latest || at > latest->first))
                latest = { at, observance.offsetTo };
        }
        if (observance.start < first->start)
            first = &observance;
    }
    return latest ? latest->second : first->offsetTo;
}

std::int64_t FileZone::MomentOfWall(Date wall) const
{
    return MomentOfUtc(wall) - OffsetAt(MomentOfUtc(wall), wall, false);
}

Date FileZone::WallOf(std::int64_t moment) const
{
    // No zone is more than a day away from UTC.
    return UtcWallOf(moment + OffsetAt(moment, UtcWallOf(moment).AddDays(1), true));
}

} // namespace pebble

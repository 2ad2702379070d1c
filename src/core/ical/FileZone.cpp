/*
 * Reads a VTIMEZONE into observances and converts between UTC moments and the zone's wall clock.
 * Read gathers each STANDARD or DAYLIGHT part's start, offsets, rule, UNTIL and RDATE list and
 * notes which part begins first. Reach expands onsets lazily into a sorted list of changes and
 * extends that list whenever a later moment is asked. OffsetAt looks a moment up in the list, and
 * MomentOfWall and WallOf both go through OffsetAt. The change list and its reach are mutable, so
 * these const lookups can grow them.
 */
#include "core/ical/FileZone.h"

#include <algorithm>
#include <iterator>

#include "core/ical/IcalValues.h"
#include "core/ical/SystemZones.h"
#include "core/store/AppointmentTable.h"

namespace pebble {

namespace {

// "+0100", "-0500", "+053000": seconds east of UTC.
std::optional<int> ReadOffset(std::string_view text)
{
    // Only the forms ±HHMM and ±HHMMSS are accepted.
    if ((text.size() != 5 && text.size() != 7) || (text[0] != '+' && text[0] != '-'))
        return std::nullopt;
    int seconds = 0;
    for (std::size_t i = 1; i < text.size(); i += 2) {
        if (text[i] < '0' || text[i] > '9' || text[i + 1] < '0' || text[i + 1] > '9')
            return std::nullopt;
        const int part = (text[i] - '0') * 10 + (text[i + 1] - '0');
        // Digit pairs combine in base 60: "+053000" gives (5*60+30)*60+0 = 19800, and "+0130"
        // gives 90, which is then made 5400 seconds below.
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
        // A part without a readable DTSTART or TZOFFSETTO is skipped; a missing TZOFFSETFROM falls
        // back to TZOFFSETTO.
        if (!startTime || !offsetTo)
            continue;
        Observance observance { startTime->wall, offsetFrom.value_or(*offsetTo), *offsetTo, {}, {}, {} };
        if (const IcalProperty* rule = part.Find("RRULE")) {
            // The rule may be empty when the RRULE cannot be read; Reach then uses the DTSTART
            // itself as an onset.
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
            // Splits the list at commas and skips any item that cannot be read; the break after
            // the last item ends the loop.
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
    // first_ is the observance with the earliest DTSTART, and a tie keeps the earlier one.
    for (std::size_t n = 1; n < zone.observances_.size(); ++n)
        if (zone.observances_[n].start < zone.observances_[zone.first_].start)
            zone.first_ = n;
    return zone;
}

void FileZone::Reach(std::int64_t moment) const
{
    const Date latest = *Date::FromParts(9999, 12, 31, 23, 59, 59);
    // Aim a year past the wall time of the asked moment, but never beyond the latest date.
    const Date wanted = std::min(UtcWallOf(moment).AddYears(1), latest);
    if (reached_ && wanted <= *reached_)
        return;
    // A later ask extends the reach by at least the span from the first onset to the current
    // reach, so repeated asks roughly double the span.
    const Date reach = reached_
        ? std::min(std::max(wanted, reached_->AddDays(DayDifference(observances_[first_].start, *reached_))), latest)
        : wanted;
    for (const Observance& observance : observances_) {
        std::vector<Date> onsets;
        // RDATEs, and the DTSTART of an observance without a rule, are added only on the first
        // pass.
        if (!reached_) {
            onsets = observance.dates;
            if (!observance.rule)
                onsets.push_back(observance.start);
        }
        const RecurrenceRule* rule = observance.rule ? &*observance.rule : nullptr;
        // A rule with COUNT or a frequency past Daily is expanded once, to the latest date, on the
        // first pass only; other rules are expanded again over each new stretch.
        const bool atOnce = rule && (rule->count || rule->frequency > Frequency::Daily);
        if (rule && (!atOnce || !reached_)) {
            // The rule's starts begin with the observance's own.
            const std::vector<Date> ruled = ExpandRule(*rule, observance.start, observance.until,
                reached_ ? reached_->AddSeconds(1) : observance.start, atOnce ? latest : reach,
                static_cast<std::size_t>(MaxAppointmentCount) + 1)
                                                .starts;
            onsets.insert(onsets.end(), ruled.begin(), ruled.end());
        }
        for (const Date onset : onsets)
            changes_.push_back({ MomentOfUtc(onset) - observance.offsetFrom, observance.offsetTo });
    }
    // A stable sort keeps changes at the same moment in the order they were added.
    std::stable_sort(changes_.begin(), changes_.end(), [](const Change& a, const Change& b) { return a.moment < b.moment; });
    reached_ = reach;
}

int FileZone::OffsetAt(std::int64_t moment) const
{
    Reach(moment);
    // The change before the first one after `moment` is in force, so a change exactly at `moment`
    // already applies.
    const auto after = std::upper_bound(changes_.begin(), changes_.end(), moment,
        [](std::int64_t at, const Change& change) { return at < change.moment; });
    // Before the first change, the first observance's offsetTo applies.
    return after != changes_.begin() ? std::prev(after)->offset : observances_[first_].offsetTo;
}

std::int64_t FileZone::MomentOfWall(Date wall) const
{
    return pebble::MomentOfWall(wall, [this](std::int64_t moment) { return OffsetAt(moment); });
}

Date FileZone::WallOf(std::int64_t moment) const
{
    // The wall time is the UTC wall time of the moment shifted by the offset in force.
    return UtcWallOf(moment + OffsetAt(moment));
}

} // namespace pebble

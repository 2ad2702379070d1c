#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/common/Date.h"
#include "core/ical/IcalParser.h"
#include "core/ical/RecurrenceRule.h"

namespace pebble {

// A zone that a calendar file defines in a VTIMEZONE: observances
// (STANDARD, DAYLIGHT), each an offset from UTC that takes effect at the
// onsets its DTSTART, RRULE and RDATE give, as wall times of the offset in
// force before them. A time before the first onset takes that first
// observance's offset.
//
// Onsets are worked out when the zone is first asked, up to a year after
// the time asked, and then only for what lies beyond, each time at least as
// far again, when a later time is asked: a zone's rules run to the year
// 9999, where a file's events lie within a few years. A rule is bounded as
// an event's is; one with COUNT, or finer than a day, is worked out to its
// end at once.
class FileZone {
public:
    // Nothing when the definition has no observance that can be read.
    static std::optional<FileZone> Read(const IcalComponent& vtimezone);

    // The moment the zone's clock shows `wall`, read as MomentOfWall reads it.
    std::int64_t MomentOfWall(Date wall) const;
    // What the zone's clock shows at `moment`.
    Date WallOf(std::int64_t moment) const;

private:
    struct Observance {
        Date start;
        int offsetFrom = 0; // seconds east of UTC
        int offsetTo = 0;
        std::optional<RecurrenceRule> rule;
        std::optional<Date> until;
        std::vector<Date> dates; // RDATE
    };
    // From `moment` on, the clock is `offset` seconds east of UTC.
    struct Change {
        std::int64_t moment;
        int offset;
    };

    // Works the onsets out up to at least a year after `moment`.
    void Reach(std::int64_t moment) const;
    int OffsetAt(std::int64_t moment) const;

    std::vector<Observance> observances_;
    std::size_t first_ = 0; // the observance that begins first
    // The onsets worked out so far, in time order, and how far they go.
    mutable std::vector<Change> changes_;
    mutable std::optional<Date> reached_;
};

} // namespace pebble

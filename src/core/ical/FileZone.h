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
class FileZone {
public:
    // Nothing when the definition has no observance that can be read.
    static std::optional<FileZone> Read(const IcalComponent& vtimezone);

    // The moment the zone's clock shows `wall`.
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

    // The observance's onsets in the two years up to `last`, and its first.
    std::vector<Date> OnsetsUpTo(const Observance& observance, Date last) const;
    // The offset of the latest onset at or before `when`: compared as wall
    // times (seconds of the wall time read as UTC), or as moments when
    // `byMoment`. Onsets are looked for up to `last`.
    int OffsetAt(std::int64_t when, Date last, bool byMoment) const;

    std::vector<Observance> observances_;
};

} // namespace pebble

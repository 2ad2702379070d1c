#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Date.h"
#include "core/state/JournalState.h"

namespace pebble {

// The find window's index of the table: every appointment in date order,
// its description and place folded once (see FoldForSearch), so that a
// keystroke only compares. Built from the table as it stands; build it
// again when the table changes.
class AppointmentFinder {
public:
    explicit AppointmentFinder(const JournalState& state);

    // The table slots that the query finds, in date order (appointments that
    // start together in table order). Each word of the query, blind to letter
    // case and accents, is part of the description or of the place; a query
    // the date reader reads as a date also finds every appointment on that
    // day. A query of blanks alone finds everything.
    std::vector<int> Matches(std::string_view query) const;

    // Where in `rows` (slots in date order) the next appointment to come
    // stands: the first that starts at `now` or later, or the last one when
    // all are past; -1 when there are no rows.
    int NextToCome(const std::vector<int>& rows, Date now) const;

    Date Start(int slot) const { return starts_[static_cast<std::size_t>(slot)]; }
    int Size() const { return static_cast<int>(order_.size()); }

private:
    // Slots in date order, and for the entry at each place its folded
    // "description\nplace", which ends where the next begins.
    std::vector<int> order_;
    std::vector<std::uint32_t> textEnds_;
    std::string texts_;
    // By slot.
    std::vector<Date> starts_;
};

} // namespace pebble

/*
 * Looks up row `row` in the last layout and returns the midnight of that row's day; a negative
 * index, or one past the rows shown, gives nothing.
 */
#include "core/longview/DateFromLongViewRow.h"

namespace pebble {

std::optional<Date> DateFromLongViewRow(const LongViewLayout& layout, int row)
{
    if (row < 0 || static_cast<std::size_t>(row) >= layout.Rows.size())
        return std::nullopt;
    return layout.Rows[static_cast<std::size_t>(row)].Day.Midnight();
}

} // namespace pebble

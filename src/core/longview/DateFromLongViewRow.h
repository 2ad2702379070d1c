#pragma once

#include <optional>

#include "core/common/Date.h"
#include "core/longview/LongViewLayout.h"

namespace pebble {

// Midnight of the day that row `row` shows, as the last layout put it there,
// whatever the month list and the year box say by now; nothing for a row that
// the layout hid.
std::optional<Date> DateFromLongViewRow(const LongViewLayout& layout, int row);

} // namespace pebble

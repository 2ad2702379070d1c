#pragma once

#include <optional>
#include <string_view>

#include "core/calendar/MonthLayout.h"
#include "core/common/Date.h"

namespace pebble {

// The day, at 00:00, that grid cell `index` shows: day 1 sits in the first
// visible cell, the month and year come from the texts above the grid.
// Nothing when the cell is not a visible one, or when the texts and the cell
// make no date, as when the year text "2025" meets day 29 of a leap-year
// February or the year text carries more than its four digits ("2004x").
// A caller then has no day to act on and does nothing.
std::optional<Date> DateFromGridButton(int index, std::string_view monthName, std::string_view yearText,
    const GridVisibility& visible);

} // namespace pebble

/*
 * Turns a grid cell into a date by writing a "day month year" text from the cell's position and
 * reading it back with TryReadDate, so the reader's rules decide what counts as a date.
 */
#include "core/calendar/DateFromGridButton.h"

#include <algorithm>
#include <string>

#include "core/common/DateReader.h"
#include "core/common/NumberText.h"

namespace pebble {

std::optional<Date> DateFromGridButton(int index, std::string_view monthName, std::string_view yearText,
    const GridVisibility& visible)
{
    if (index < 0 || index >= GridCellCount || !visible[index])
        return std::nullopt;
    // first is the index of the first visible cell, where day 1 stands; with three blank cells,
    // index 5 gives day 3.
    const auto first = std::find(visible.begin(), visible.end(), true) - visible.begin();
    const std::string text
        = NumberText(index - first + 1) + " " + std::string(monthName) + " " + std::string(yearText);
    return TryReadDate(text);
}

} // namespace pebble

/*
 * Works out the time-list selection after a gap change, using GapMinutes for each gap's step
 * length in minutes.
 */
#include "core/editing/GapChange.h"

#include "core/editing/TimeList.h"

namespace pebble {

int IndexAfterGapChange(int oldGap, int newGap, int oldIndex)
{
    const int oldStep = GapMinutes(oldGap);
    const int newStep = GapMinutes(newGap);
    if (newStep > oldStep)
        return 9 * 60 / newStep;
    if (oldIndex < 0)
        return -1;
    // Each coarser step is a whole multiple of a finer one, so with 30 then 5 minutes, entry 3
    // becomes entry 18 at the same time.
    return oldIndex * (oldStep / newStep);
}

} // namespace pebble

#pragma once

namespace pebble {

// The time list entry to select after the gap changed from oldGap to newGap
// (0 = 5, 1 = 15, 2 = 30 minutes), given the entry selected before, or -1
// for none (the user typed a time).
//
// Towards a coarser gap the selection goes to "9:00 AM". Towards a finer gap
// the same time stays selected. With no entry selected before, a finer or an
// unchanged gap returns -1: the typed time is the user's, and is kept.
int IndexAfterGapChange(int oldGap, int newGap, int oldIndex);

} // namespace pebble

#pragma once

namespace pebble {

// A top-level window that is a plain widget (the calendar, the long view) is
// announced to screen readers as a window with its title, where Qt would
// announce a nameless "filler". Installed once, before any window shows.
void AnnounceWindowsAsWindows();

} // namespace pebble

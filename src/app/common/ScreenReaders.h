#pragma once

class QLineEdit;

namespace pebble {

// A top-level window that is a plain widget (the calendar, the long view) is
// announced to screen readers as a window with its title, where Qt would
// announce a nameless "filler". Installed once, before any window shows.
void AnnounceWindowsAsWindows();

// Qt first tells screen readers where a text box's caret is when the caret
// first moves, and in an empty box that happens as the box takes the focus,
// just before Qt says the focus came. Orca then follows the caret into the
// box without a word and takes the focus as told, so the box is never named.
// Told where the caret is at the start, it announces the box by name.
void AnnounceCaretBeforeFocus(QLineEdit& box);

} // namespace pebble

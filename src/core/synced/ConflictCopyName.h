#pragma once

#include <string_view>

namespace pebble {

// Whether `name` is a sync engine's conflict copy of the file `original`
// (both plain file names, no folders): the other side of a conflict, kept
// beside the file under a name of its own. Syncthing's is
// "<stem>.sync-conflict-<yyyymmdd>-<hhmmss>-<device>.<ext>", the device being
// the seven letters and digits of its short ID; Nextcloud's, Dropbox's and
// others' hold "conflicted copy" (any letter case) between the stem and the
// extension. A name with a line break is no one's copy, nor anything that
// does not start with the stem, such as a sync engine's temporary file.
bool IsConflictCopyName(std::string_view name, std::string_view original);

} // namespace pebble

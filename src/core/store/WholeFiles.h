#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/Error.h"
#include "core/store/FileFingerprint.h"

namespace pebble {

// The most ReadWholeFile reads: 256 MiB. A full table of 32767 appointments
// takes a few megabytes, and a calendar file to import rarely more; a file
// past this is no data of ours (a sparse file of a terabyte costs no disk),
// and reading it whole would take the program's memory.
inline constexpr std::size_t WholeFileBound = std::size_t { 256 } << 20;

// The whole content of a file. Raises the program's errors: 53 when the
// file does not exist, 76 when its folder does not, 70 when it may not be
// read, 75 for anything else (a folder or another non-file in its place,
// a failing disk, a file larger than WholeFileBound or one that memory
// cannot hold). Never waits on a named pipe.
std::string ReadWholeFile(const std::filesystem::path& file);

// Raised for a file larger than WholeFileBound.
Error TooLargeError();
// Raised for a file that memory cannot hold.
Error OutOfMemoryError();

// Makes the file hold exactly these bytes, all or nothing: they go to a new
// file beside it, reach the disk, and only then replace the old file under
// its name, keeping its permissions. A reader, a crash or a kill at any
// moment meets either the whole old file or the whole new one. The new file
// has no name while it is written where the file system allows; elsewhere it
// is "<name>.new-<digits>" throughout, and a kill may leave it behind (see
// RemoveLeftoverNewFiles). A symbolic link is written through: its final
// target is replaced, in the target's own folder, and the link stays; a
// dangling link gets its target created. On failure the old file is
// untouched, nothing is left behind, and the error is raised: 76 when the
// folder does not exist, 70 when it may not be written, 75 for anything else
// (a loop of links included).
void ReplaceWholeFile(const std::filesystem::path& file, std::string_view bytes);

// The same, but only while `mayReplace` says so when asked, once the new file
// is on disk and just before it takes the name: when it says no, the old file
// stays, nothing is left behind and the result is empty. Otherwise it is the
// new file's fingerprint, taken from its descriptor before it took the name
// (see OursAfterReplace).
std::optional<FileFingerprint> ReplaceWholeFileIf(
    const std::filesystem::path& file, std::string_view bytes, const std::function<bool()>& mayReplace);

// The file that a name finally stands for: symbolic links, chains of them
// included, followed to their end; the name itself when it is no link or does
// not exist. Raises 75 for a loop of links.
std::filesystem::path FinalTarget(const std::filesystem::path& file);

// Removes what killed saves of the file left behind: regular files named
// "<name>.new-" and one to nine digits beside its final target, nothing else.
// Only while no save of the file is under way. Fails silently.
void RemoveLeftoverNewFiles(const std::filesystem::path& file);

} // namespace pebble

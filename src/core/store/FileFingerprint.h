#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace pebble {

// What stands under a file's name at one moment, enough to tell whether
// anyone wrote it since. Device and inode say which file it is: a save by
// rename, an editor's atomic replace or a synced copy put in its place is a
// new inode. Size and the time of the last write, to the nanosecond, catch a
// write into the same file, even two within one second. The inode's change
// time catches a write whose modification time was set back afterwards (a
// copy that keeps times, a sync client, touch): no program can set it, as
// the system sets it at every write, rename or change of the inode.
struct FileFingerprint {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::int64_t changedNs = 0;

    friend bool operator==(const FileFingerprint&, const FileFingerprint&) = default;
};

// The fingerprint of the file a name finally stands for, symbolic links
// followed; one that does not exist when nothing can be seen there.
FileFingerprint FingerprintOf(const std::filesystem::path& file);

// The fingerprint of an open file, read from its descriptor.
FileFingerprint FingerprintOfDescriptor(int fd);

// What we know of the file after our save put `written` (the new file's
// fingerprint, taken from its descriptor once it was on disk) in its place,
// given what stands under the name now. It is ours only when it is that very
// file, unwritten since: same device, inode, size and modification time (the
// rename itself moves the change time). Otherwise someone wrote it in the
// instant after the rename, and `written` is kept, which differs from it, so
// that the next look loads it.
FileFingerprint OursAfterReplace(const FileFingerprint& written, const FileFingerprint& now);

// Whether the file must be read again before the table may be saved over it:
// it changed since `known` was taken after our last load or save, and there
// is a file to read. Nothing is known before the first load or save. A file
// that went away is not read: the table is the only copy of its appointments
// then, and the next save writes them again.
bool MustLoadAgain(const std::optional<FileFingerprint>& known, const FileFingerprint& now);

} // namespace pebble

/*
 * Fingerprints a file from stat (device, inode, size, change times) so that a later look tells
 * whether someone wrote it meanwhile.
 */
#include "core/store/FileFingerprint.h"

#include <sys/stat.h>

namespace pebble {

namespace {

std::int64_t Nanoseconds(const timespec& time)
{
    return std::int64_t { time.tv_sec } * 1'000'000'000 + time.tv_nsec;
}

FileFingerprint FingerprintOfStatus(const struct stat& status)
{
    return { true, status.st_dev, status.st_ino, status.st_size, Nanoseconds(status.st_mtim),
        Nanoseconds(status.st_ctim) };
}

} // namespace

FileFingerprint FingerprintOf(const std::filesystem::path& file)
{
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0)
        return {};
    return FingerprintOfStatus(status);
}

FileFingerprint FingerprintOfDescriptor(int fd)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return {};
    return FingerprintOfStatus(status);
}

FileFingerprint OursAfterReplace(const FileFingerprint& written, const FileFingerprint& now)
{
    const bool sameWrite = written.exists && now.exists && now.device == written.device && now.inode == written.inode
        && now.size == written.size && now.modifiedNs == written.modifiedNs;
    // The fresh look replaces the written one only when device, inode, size and mtime all match,
    // so a write by another program in between stays visible as a change.
    return sameWrite ? now : written;
}

bool MustLoadAgain(const std::optional<FileFingerprint>& known, const FileFingerprint& now)
{
    // No remembered fingerprint, or no file now, never forces a load.
    return known && now.exists && now != *known;
}

} // namespace pebble

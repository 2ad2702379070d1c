#include "core/store/WholeFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "core/common/Error.h"
#include "core/common/TextScan.h"

namespace pebble {

namespace {

Error ErrorFromErrno(int number)
{
    switch (number) {
    case ENOENT:
    case ENOTDIR:
        return Error(ErrorNumber::PathNotFound);
    case EACCES:
    case EPERM:
        return Error(ErrorNumber::PermissionDenied);
    default:
        return Error(ErrorNumber::PathFileAccess, std::strerror(number));
    }
}

// The folder a file name lies in; "." for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path& file)
{
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

bool IsFolder(const std::filesystem::path& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Closes the descriptor when it goes out of scope, on the error paths too.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {
    }
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    // Closes now, so that a failing close (a late write error) is seen.
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

void WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw ErrorFromErrno(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Makes the rename itself survive a power cut. Some file systems cannot
// sync a folder; the new file is whole and in place either way.
void SyncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The name a new file takes beside its target until it replaces it:
// "Appointments.txt.new-" and up to nine digits. Nothing else has that form.
constexpr const char* newFileMark = ".new-";
constexpr std::size_t newFileDigits = 9;

std::filesystem::path NewFileName(const std::filesystem::path& target)
{
    static std::mt19937_64 generator { std::random_device {}() };
    std::filesystem::path name = target;
    name += newFileMark + std::to_string(generator() % 1000000000);
    return name;
}

// A new file is its owner's alone: appointments are personal. One that
// replaces a file keeps that file's mode, owner and group, so that a user's
// own choice survives. File systems without permissions (a FAT stick) and a
// user who may not give a file away refuse this, which costs nothing.
void KeepPermissions(int fd, const std::filesystem::path& target)
{
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0)
        return;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0)
        ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    ::fchmod(fd, old.st_mode & 07777);
}

// Gives the new file's fingerprint once it is on disk: a later look at the
// name tells by it whether the name still stands for this very file.
FileFingerprint WriteAndSync(Descriptor& out, const std::filesystem::path& target, std::string_view bytes)
{
    KeepPermissions(out.Get(), target);
    WriteAll(out.Get(), bytes);
    if (::fsync(out.Get()) != 0)
        throw ErrorFromErrno(errno);
    return FingerprintOfDescriptor(out.Get());
}

// A new file on disk beside its target, under its own name until it replaces the target.
struct NewFile {
    std::filesystem::path name;
    FileFingerprint written;
};

// Writes the bytes to a file without a name in the target's folder and names
// it only once they are on disk, so that a kill while writing leaves nothing
// behind. Nothing when the file system or the system cannot do that.
std::optional<NewFile> WriteUnnamedFile(const std::filesystem::path& target, std::string_view bytes)
{
    Descriptor out(::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (out.Get() < 0)
        return std::nullopt;
    const FileFingerprint written = WriteAndSync(out, target, bytes);
    // A name can only be given through /proc without extra privileges.
    const std::string self = "/proc/self/fd/" + std::to_string(out.Get());
    for (;;) {
        std::filesystem::path name = NewFileName(target);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            if (!out.Close()) {
                const int number = errno;
                ::unlink(name.c_str());
                throw ErrorFromErrno(number);
            }
            return NewFile { name, written };
        }
        if (errno != EEXIST)
            return std::nullopt;
    }
}

// The same under a name of its own from the start, for file systems without
// unnamed files; a kill while writing leaves it behind for the next load.
NewFile WriteNamedFile(const std::filesystem::path& target, std::string_view bytes)
{
    for (;;) {
        std::filesystem::path name = NewFileName(target);
        Descriptor out(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
        if (out.Get() < 0) {
            if (errno == EEXIST)
                continue;
            throw ErrorFromErrno(errno);
        }
        try {
            const FileFingerprint written = WriteAndSync(out, target, bytes);
            if (!out.Close())
                throw ErrorFromErrno(errno);
            return NewFile { name, written };
        } catch (const Error&) {
            ::unlink(name.c_str());
            throw;
        }
    }
}

// A new file in the target's folder holding the bytes, on disk, ready to be renamed over the target.
NewFile WriteNewFile(const std::filesystem::path& target, std::string_view bytes)
{
    if (std::optional<NewFile> file = WriteUnnamedFile(target, bytes))
        return *file;
    return WriteNamedFile(target, bytes);
}

} // namespace

std::string ReadWholeFile(const std::filesystem::path& file)
{
    // Without O_NONBLOCK, opening a named pipe would wait for a writer forever.
    Descriptor in(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (in.Get() < 0) {
        const int number = errno;
        if (number == ENOENT && IsFolder(FolderOf(file)))
            throw Error(ErrorNumber::FileNotFound);
        throw ErrorFromErrno(number);
    }
    struct stat status {};
    if (::fstat(in.Get(), &status) != 0)
        throw ErrorFromErrno(errno);
    if (S_ISDIR(status.st_mode))
        throw ErrorFromErrno(EISDIR);
    if (!S_ISREG(status.st_mode))
        throw Error(ErrorNumber::PathFileAccess, "not a regular file");

    if (static_cast<std::uintmax_t>(status.st_size) > WholeFileBound)
        throw TooLargeError();

    try {
        // One byte more than the file's size, so that the read that meets the
        // end needs no second buffer; a file that grows meanwhile is read
        // whole too, up to one byte past the bound, which tells it is too large.
        std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
        std::size_t filled = 0;
        for (;;) {
            if (filled == bytes.size()) {
                if (filled > WholeFileBound)
                    throw TooLargeError();
                bytes.resize(std::min(2 * bytes.size(), WholeFileBound + 1));
            }
            const ssize_t got = ::read(in.Get(), bytes.data() + filled, bytes.size() - filled);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                throw ErrorFromErrno(errno);
            }
            if (got == 0)
                break;
            filled += static_cast<std::size_t>(got);
        }
        bytes.resize(filled);
        return bytes;
    } catch (const std::bad_alloc&) {
        throw OutOfMemoryError();
    }
}

Error TooLargeError()
{
    return Error(ErrorNumber::PathFileAccess,
        "larger than " + std::to_string(WholeFileBound >> 20) + " MiB, far more than any calendar holds");
}

Error OutOfMemoryError()
{
    return Error(ErrorNumber::PathFileAccess, "too large for the memory left to read it");
}

void ReplaceWholeFile(const std::filesystem::path& file, std::string_view bytes)
{
    ReplaceWholeFileIf(file, bytes, [] { return true; });
}

std::optional<FileFingerprint> ReplaceWholeFileIf(
    const std::filesystem::path& file, std::string_view bytes, const std::function<bool()>& mayReplace)
{
    const std::filesystem::path target = FinalTarget(file);
    const NewFile newFile = WriteNewFile(target, bytes);
    if (!mayReplace()) {
        ::unlink(newFile.name.c_str());
        return std::nullopt;
    }
    if (::rename(newFile.name.c_str(), target.c_str()) != 0) {
        const int number = errno;
        ::unlink(newFile.name.c_str());
        throw ErrorFromErrno(number);
    }
    SyncFolder(FolderOf(target));
    return newFile.written;
}

std::filesystem::path FinalTarget(const std::filesystem::path& file)
{
    // As many links as the system itself follows in one path.
    constexpr int mostLinks = 40;
    std::filesystem::path path = file;
    for (int links = 0;; ++links) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        if (links == mostLinks)
            throw ErrorFromErrno(ELOOP);
        std::error_code error;
        const std::filesystem::path destination = std::filesystem::read_symlink(path, error);
        if (error)
            throw ErrorFromErrno(error.value());
        path = destination.is_absolute() ? destination : FolderOf(path) / destination;
    }
}

void RemoveLeftoverNewFiles(const std::filesystem::path& file)
{
    std::filesystem::path target;
    try {
        target = FinalTarget(file);
    } catch (const Error&) {
        return;
    }
    const std::string prefix = target.filename().string() + newFileMark;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(FolderOf(target), error);
         !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        const std::string_view digits = std::string_view(name).substr(std::min(prefix.size(), name.size()));
        const bool ownPattern = name.starts_with(prefix) && !digits.empty() && digits.size() <= newFileDigits
            && std::all_of(digits.begin(), digits.end(), IsDigit);
        std::error_code ignored;
        if (ownPattern && entry->symlink_status(ignored).type() == std::filesystem::file_type::regular)
            ::unlink(entry->path().c_str());
    }
}

} // namespace pebble

#include "core/store/WholeFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "core/common/Error.h"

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

// Creates a new file with a name of its own beside the target, so that two
// saves never share one. Its permissions follow the umask, like any new file.
std::pair<std::filesystem::path, int> CreateSibling(const std::filesystem::path& file)
{
    static std::mt19937_64 generator { std::random_device {}() };
    for (;;) {
        std::filesystem::path sibling = file;
        sibling += ".new-" + std::to_string(generator() % 1000000000);
        const int fd = ::open(sibling.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return { sibling, fd };
        if (errno != EEXIST)
            throw ErrorFromErrno(errno);
    }
}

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

    // One byte more than the file's size, so that the read that meets the
    // end needs no second buffer; a file that grows meanwhile is read whole too.
    std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(2 * bytes.size());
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
}

void ReplaceWholeFile(const std::filesystem::path& file, std::string_view bytes)
{
    auto [sibling, fd] = CreateSibling(file);
    Descriptor out(fd);
    try {
        // A file the user made private stays private. File systems without
        // permissions (a FAT stick) refuse this, which costs nothing.
        struct stat old {};
        if (::stat(file.c_str(), &old) == 0)
            ::fchmod(out.Get(), old.st_mode & 07777);
        WriteAll(out.Get(), bytes);
        if (::fsync(out.Get()) != 0 || !out.Close())
            throw ErrorFromErrno(errno);
        if (::rename(sibling.c_str(), file.c_str()) != 0)
            throw ErrorFromErrno(errno);
    } catch (const Error&) {
        ::unlink(sibling.c_str());
        throw;
    }
    SyncFolder(FolderOf(file));
}

} // namespace pebble

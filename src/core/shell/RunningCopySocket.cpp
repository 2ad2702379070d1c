#include "core/shell/RunningCopySocket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/common/StableHash.h"

namespace pebble {

namespace {

std::string JoinedPath(std::string_view folder, std::string_view name)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.remove_suffix(1);
    std::string path(folder);
    if (path != "/")
        path += '/';
    path += name;
    return path;
}

// The socket's path in `folder`, when that is an absolute path and the socket's path fits.
std::optional<std::string> PathIn(std::string_view folder, std::string_view name)
{
    if (folder.empty() || folder.front() != '/')
        return std::nullopt;
    std::string path = JoinedPath(folder, name);
    if (path.size() > SocketPathLimit)
        return std::nullopt;
    return path;
}

// A folder, no link to one, that is the user's own and that no one else may enter.
bool IsPrivateFolder(std::string_view folder)
{
    struct stat status {};
    return ::lstat(std::string(folder).c_str(), &status) == 0 && S_ISDIR(status.st_mode)
        && status.st_uid == ::geteuid() && (status.st_mode & 077) == 0;
}

} // namespace

std::optional<std::string> OwnTemporaryFolder(std::string_view temporaryFolder)
{
    std::string folder = JoinedPath(temporaryFolder, "pebbleJOURNAL-" + std::to_string(::geteuid()));
    // Made with no access for anyone else; one that is there already is
    // looked at whoever made it.
    ::mkdir(folder.c_str(), 0700);
    if (!IsPrivateFolder(folder))
        return std::nullopt;
    return folder;
}

std::uint64_t FolderHash(std::string_view canonicalFolder)
{
    return StableHash(canonicalFolder);
}

std::string RunningCopySocketName(std::string_view canonicalFolder)
{
    return "pebbleJOURNAL-" + StableHashText(FolderHash(canonicalFolder));
}

std::optional<std::string> RunningCopySocketPath(
    std::string_view runtimeFolder, std::string_view canonicalFolder, std::string_view temporaryFolder)
{
    const std::string name = RunningCopySocketName(canonicalFolder);
    if (std::optional<std::string> path = PathIn(runtimeFolder, name); path && IsPrivateFolder(runtimeFolder))
        return path;
    if (const std::optional<std::string> ownFolder = OwnTemporaryFolder(temporaryFolder))
        return PathIn(*ownFolder, name);
    return std::nullopt;
}

bool PeerIsThisUser(int socketDescriptor)
{
    ucred peer {};
    socklen_t size = sizeof peer;
    return ::getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer
        && peer.uid == ::geteuid();
}

} // namespace pebble

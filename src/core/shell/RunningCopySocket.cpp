#include "core/shell/RunningCopySocket.h"

namespace pebble {

std::uint64_t FolderHash(std::string_view canonicalFolder)
{
    std::uint64_t hash = 0xcbf29ce484222325U;
    for (const char c : canonicalFolder) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3U;
    }
    return hash;
}

std::string RunningCopySocketName(std::string_view canonicalFolder)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string name = "pebbleJOURNAL-";
    const std::uint64_t hash = FolderHash(canonicalFolder);
    for (int shift = 60; shift >= 0; shift -= 4)
        name += digits[(hash >> shift) & 0xF];
    return name;
}

std::string RunningCopySocketPath(std::string_view runtimeFolder, std::string_view canonicalFolder)
{
    std::string name = RunningCopySocketName(canonicalFolder);
    while (runtimeFolder.size() > 1 && runtimeFolder.back() == '/')
        runtimeFolder.remove_suffix(1);
    if (runtimeFolder.empty() || runtimeFolder.front() != '/')
        return name;
    std::string path(runtimeFolder);
    if (path != "/")
        path += '/';
    path += name;
    return path.size() <= SocketPathLimit ? path : name;
}

} // namespace pebble

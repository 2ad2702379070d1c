#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pebble {

// The running copy of a data folder answers later starts on a local socket
// named after that folder, so that copies on different folders never meet.

// A StableHash, so that two builds of the program find each other.
std::uint64_t FolderHash(std::string_view canonicalFolder);

// "pebbleJOURNAL-" and the folder's hash in 16 lower-case hex digits.
std::string RunningCopySocketName(std::string_view canonicalFolder);

// The longest socket path that fits every Unix system's socket address
// (104 bytes with the closing NUL on the BSDs, 108 on Linux).
inline constexpr std::size_t SocketPathLimit = 103;

// The socket's path in a folder that only the user can enter: the user's
// runtime folder when it is one (an absolute path to a folder of the user's
// own, closed to everyone else) and shallow enough for the path to fit
// SocketPathLimit; otherwise "pebbleJOURNAL-<uid>" in `temporaryFolder`,
// made 0700 when missing and taken only when it is a folder, no link, of the
// user's own and closed to everyone else. Nothing when neither will do: a
// name that any local user can work out and take first is never used.
std::optional<std::string> RunningCopySocketPath(
    std::string_view runtimeFolder, std::string_view canonicalFolder, std::string_view temporaryFolder = "/tmp");

// "pebbleJOURNAL-<uid>" in `temporaryFolder`, made 0700 when missing; nothing
// unless it is a folder, no link, of the user's own and closed to everyone
// else.
std::optional<std::string> OwnTemporaryFolder(std::string_view temporaryFolder);

// Whether the other end of a connected local socket runs as this user: only
// then is its answer the running copy's and not a stranger's.
bool PeerIsThisUser(int socketDescriptor);

} // namespace pebble

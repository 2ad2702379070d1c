#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pebble {

// The running copy of a data folder answers later starts on a local socket
// named after that folder, so that copies on different folders never meet.

// FNV-1a, 64 bits: the same on every build, unlike std::hash, so that two
// builds of the program find each other.
std::uint64_t FolderHash(std::string_view canonicalFolder);

// "pebbleJOURNAL-" and the folder's hash in 16 lower-case hex digits.
std::string RunningCopySocketName(std::string_view canonicalFolder);

// The longest socket path that fits every Unix system's socket address
// (104 bytes with the closing NUL on the BSDs, 108 on Linux).
inline constexpr std::size_t SocketPathLimit = 103;

// The socket's path in the user's runtime folder, which only the user can
// enter. With no runtime folder given (empty or relative), or one too deep
// for the path to fit SocketPathLimit, the bare name, which the socket
// library places in its own default folder.
std::string RunningCopySocketPath(std::string_view runtimeFolder, std::string_view canonicalFolder);

} // namespace pebble

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pebble {

// A conflict copy the user has been told of: its file name and what it held
// then, so that a copy whose content changes is told of again.
struct AnnouncedCopy {
    std::string name;
    // Its bytes' StableHash, which an update of the program keeps; nothing
    // for a copy that could not be read.
    std::optional<std::uint64_t> content;

    bool operator==(const AnnouncedCopy&) const = default;
};

// The copies kept in the state file, one "copy" line each: the content's
// hash in 16 hex digits or "unreadable", then the name, tab-separated. Lines
// that are not of that form are passed over.
std::vector<AnnouncedCopy> ReadAnnouncedCopies(const std::filesystem::path& stateFile);
// Replaces them, keeping the reminders' state; false when it failed.
bool WriteAnnouncedCopies(const std::filesystem::path& stateFile, const std::vector<AnnouncedCopy>& copies);

} // namespace pebble

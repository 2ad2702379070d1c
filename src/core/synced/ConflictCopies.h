#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/common/MessageBoxes.h"
#include "core/common/Notifier.h"
#include "core/state/JournalState.h"
#include "core/store/FileFingerprint.h"
#include "core/synced/AnnouncedCopies.h"

namespace pebble {

// The conflict copies a sync engine leaves beside Appointments.txt (beside
// its final target, when it is a link). Each is told of once, with how many
// of its appointments the file lacks; nothing is taken from it, since a
// merge could bring back what the user deleted on purpose. The copies told
// of are remembered in the state file, so that a restart does not tell of
// them again; a copy whose content changed is told of anew, and one that is
// gone is forgotten.
class ConflictCopies {
public:
    ConflictCopies(std::filesystem::path appointmentsFile, std::filesystem::path stateFile);

    // Looks at the folder now. Each copy is remembered before it is told of,
    // so a check run again while a message box is open tells nothing twice.
    void Check(const JournalState& state, MessageBoxes& messageBoxes, Notifier& notifier);

private:
    struct Seen {
        FileFingerprint fingerprint;
        std::optional<std::uint64_t> content;
    };

    std::optional<std::uint64_t> ContentOf(const std::filesystem::path& copy);

    std::filesystem::path appointmentsFile_;
    std::filesystem::path stateFile_;
    std::optional<std::vector<AnnouncedCopy>> announced_;
    // The copies read before, so that a file unchanged since is not read again
    // at every change in the folder.
    std::map<std::string, Seen> seen_;
};

} // namespace pebble

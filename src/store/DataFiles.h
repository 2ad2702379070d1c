#pragma once

#include <filesystem>

#include "common/MessageBoxes.h"
#include "store/JournalState.h"

namespace pebble {

// Appointments.txt and Options.txt in one folder. Every error is caught
// inside the operation and reported in a message box titled "pebbleJournal".
class DataFiles {
public:
    DataFiles(std::filesystem::path folder, MessageBoxes& messageBoxes);

    void LoadAppointments(JournalState& state);
    void SaveAppointments(const JournalState& state);
    void LoadOptions(JournalState& state);
    void SaveOptions(const JournalState& state);

    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
    MessageBoxes& messageBoxes_;
};

} // namespace pebble

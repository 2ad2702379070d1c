#pragma once

#include <filesystem>
#include <string_view>

#include "core/common/Error.h"
#include "core/common/MessageBoxes.h"
#include "core/state/JournalState.h"

namespace pebble {

// Appointments.txt and Options.txt in one folder, Windows-1252 with CR LF on
// disk. Every error is caught inside the operation and reported in a message
// box titled "pebbleJournal". A save replaces its file whole or not at all;
// lines that a load could not read are kept in the state and written back by
// every save (see UnreadAppointments), so no stored line is ever lost.
class DataFiles {
public:
    DataFiles(std::filesystem::path folder, MessageBoxes& messageBoxes);

    void LoadAppointments(JournalState& state);
    void SaveAppointments(const JournalState& state);
    // Options.txt is replaced only after LoadOptions read it or found it
    // missing: until then the settings in memory are not the user's. Before
    // any LoadOptions, SaveOptions does nothing; after one that could not
    // read an existing file, it leaves the file as it is and says so.
    void LoadOptions(JournalState& state);
    void SaveOptions(const JournalState& state);

private:
    enum class OptionsFile { NotLoaded, MayBeReplaced, Unreadable };

    // "Error 53 loading data.", CR LF, the description; OK only, no icon.
    void Report(const Error& error, std::string_view phrase);

    std::filesystem::path folder_;
    MessageBoxes& messageBoxes_;
    OptionsFile optionsFile_ = OptionsFile::NotLoaded;
};

} // namespace pebble

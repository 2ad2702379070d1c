#pragma once

#include <filesystem>
#include <optional>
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

    // An Appointments.txt that exists but cannot be read is never replaced.
    // While it cannot be read, the table is saved to Appointments.unsaved.txt
    // beside it instead, with an error box that says so, and loaded from there.
    // At each save it is tried again; once it reads, its records go into the
    // table ahead of the ones this run added, the whole table is written to
    // it, and the side file goes. A load that finds the side file beside a
    // readable Appointments.txt (it became readable between two runs) takes
    // the side file's appointments in after the file's own. Both loads first
    // remove what killed saves of their files left (RemoveLeftoverNewFiles).
    void LoadAppointments(JournalState& state);
    // True when the table is on disk afterwards, in Appointments.txt or in
    // the side file. A record whose text the file cannot hold is left out,
    // with an error box, and every other record is written: no one record
    // can keep a save from succeeding.
    bool SaveAppointments(JournalState& state);
    // Options.txt is replaced only after LoadOptions read it or found it
    // missing: until then the settings in memory are not the user's. Before
    // any LoadOptions, SaveOptions does nothing; after one that could not
    // read an existing file, it leaves the file as it is and says so.
    void LoadOptions(JournalState& state);
    void SaveOptions(const JournalState& state);

private:
    enum class OptionsFile { NotLoaded, MayBeReplaced, Unreadable };

    // The side file's appointments appended to the table, or the error that kept them out.
    std::optional<Error> TakeInSideFile(JournalState& state);
    bool SaveToSideFile(JournalState& state, const Error& readError);
    // The table's lines and the unread lines, written whole to `file`.
    void WriteTable(const JournalState& state, const std::filesystem::path& file);

    // "Error 53 loading data.", CR LF, the description; OK only, no icon.
    void Report(const Error& error, std::string_view phrase);

    std::filesystem::path folder_;
    MessageBoxes& messageBoxes_;
    OptionsFile optionsFile_ = OptionsFile::NotLoaded;
};

} // namespace pebble

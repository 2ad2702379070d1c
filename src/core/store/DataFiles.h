#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "core/common/Error.h"
#include "core/common/MessageBoxes.h"
#include "core/state/JournalState.h"
#include "core/store/FileFingerprint.h"
#include "core/store/TableChange.h"

namespace pebble {

// Appointments.txt and Options.txt in one folder, Windows-1252 with CR LF on
// disk. Every error is caught inside the operation and reported in a message
// box titled "pebbleJournal". A save replaces its file whole or not at all;
// lines that a load could not read are kept in the state and written back by
// every save (see UnreadAppointments), so no stored line is ever lost.
//
// Others may write Appointments.txt while the program runs (by hand, or a
// synced folder). Its fingerprint after our last load or save tells their
// writes from ours, and a save never replaces a file that changed since
// without loading it first (see SaveAppointments).
class DataFiles {
public:
    DataFiles(std::filesystem::path folder, MessageBoxes& messageBoxes);

    // An Appointments.txt that exists but cannot be read is never replaced.
    // While it cannot be read, the table is saved to Appointments.unsaved.txt
    // beside it instead, with an error box that says so, and loaded from there;
    // with nothing to keep there, no side file is written (one that held the
    // appointments since deleted is removed) and the box says so.
    // At each save it is tried again; once it reads, its records go into the
    // table ahead of the ones this run added, the whole table is written to
    // it, and the side file goes. A load that finds the side file beside a
    // readable Appointments.txt (it became readable between two runs) takes
    // the side file's appointments in after the file's own. When the file
    // cannot be read any more after a load read it or a save wrote it, the
    // table keeps what it held, says so once, and only what follows goes to
    // the side file; an appointment the file holds cannot be deleted then.
    // Both loads first
    // remove what killed saves of their files left (RemoveLeftoverNewFiles).
    // What this run could not save yet is made again on what they read.
    void LoadAppointments(JournalState& state);
    // LoadAppointments when Appointments.txt changed on disk since our last
    // load or save and is there to be read (see MustLoadAgain); true when it
    // loaded.
    bool LoadAppointmentsIfChanged(JournalState& state);
    // Saves the table, which holds `change` already. True when the table is
    // on disk afterwards, in Appointments.txt or in the side file. A record
    // whose text the file cannot hold is left out, with an error box, and
    // every other record is written: no one record can keep a save from
    // succeeding. The record stays in the table for the run, through every
    // load, and each save tries it again. When Appointments.txt changed on disk since our last load or
    // save, even in the instant before the new file takes its name, it is
    // loaded, the changes this run has not saved yet are made again on it,
    // and that is saved. A save that fails keeps its appended records for the
    // next one and takes its deletions back.
    bool SaveAppointments(JournalState& state, const TableChange& change = {});

    std::filesystem::path AppointmentsFile() const;
    // Runs just after each save of Appointments.txt has put its new file in
    // place, before the file is looked at again: the instant in which a slow
    // disk lets another program write. Tests write there.
    void AfterEachReplace(std::function<void()> seam) { afterReplace_ = std::move(seam); }
    // How many times LoadAppointments has run: a save that had to load first
    // counts too.
    std::uint64_t LoadCount() const { return loadCount_; }
    // Options.txt is replaced only after LoadOptions read it or found it
    // missing: until then the settings in memory are not the user's. Before
    // any LoadOptions, SaveOptions does nothing; after one that could not
    // read an existing file, it leaves the file as it is and says so.
    void LoadOptions(JournalState& state);
    void SaveOptions(const JournalState& state);

private:
    enum class OptionsFile { NotLoaded, MayBeReplaced, Unreadable };
    enum class SaveOutcome { Saved, Failed, FileChangedMeanwhile };
    // How much of the table Appointments.txt holds: the first `records`
    // slots, less those marked Deleted, and the first `lineBytes` of the
    // unread lines.
    struct FileShare {
        int records = 0;
        std::size_t lineBytes = 0;
    };
    // An error box of a save, shown once the table and what is known of the
    // file agree again: a box runs the event loop, which may load or save.
    struct Box {
        Error error;
        std::string_view phrase;
    };

    SaveOutcome TrySaveAppointments(JournalState& state, std::vector<Box>& boxes);
    // The side file's appointments appended to the table, or the error that kept them out.
    std::optional<Error> TakeInSideFile(JournalState& state);
    SaveOutcome SaveToSideFile(JournalState& state, const Error& readError, std::vector<Box>& boxes);
    // Appointments.txt cannot be read any more, or is gone after that: the
    // table is cut back to what the file held, which is kept as it was.
    void KeepFileShare(JournalState& state);
    // Appointments.txt holds an empty table as a file of 0 bytes; the side
    // file is there only while it keeps something.
    enum class IfNothingToWrite { WriteEmptyFile, WriteNothing };
    // The table's lines and the unread lines, written whole to `file` unless
    // `mayReplace` says no just before, or there is nothing to write and
    // `ifNothing` says so; nothing then, else the new file's fingerprint
    // (see ReplaceWholeFileIf). What `skip` names is left out.
    std::optional<FileFingerprint> WriteTable(const JournalState& state, const std::filesystem::path& file,
        const std::function<bool()>& mayReplace, std::vector<Box>& boxes, const FileShare& skip,
        IfNothingToWrite ifNothing);

    // "Error 53 loading data.", CR LF, the description; OK only, no icon.
    void Report(const Error& error, std::string_view phrase);

    std::filesystem::path folder_;
    MessageBoxes& messageBoxes_;
    OptionsFile optionsFile_ = OptionsFile::NotLoaded;
    // Appointments.txt as our last load found it or our last save left it.
    std::optional<FileFingerprint> known_;
    // As our last load read Appointments.txt or our last save wrote it; while
    // it cannot be read after that, what the table keeps of it, which the
    // side file leaves out. Nothing when the table holds nothing of the file.
    std::optional<FileShare> fileShare_;
    // What this run changed in the table that no save has written yet.
    TableChange unsaved_;
    // The records the last write left out, as its file cannot hold their texts.
    std::vector<Appointment> leftOut_;
    std::uint64_t loadCount_ = 0;
    std::function<void()> afterReplace_;
};

} // namespace pebble

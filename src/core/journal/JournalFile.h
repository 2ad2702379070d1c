#pragma once

#include <filesystem>
#include <optional>

#include "core/common/Date.h"
#include "core/journal/ChangeJournal.h"
#include "core/state/JournalState.h"
#include "core/store/FileFingerprint.h"
#include "core/store/TableChange.h"

namespace pebble {

// The journal's private file beside Appointments.txt, 0600, replaced whole,
// and the private folder of its steps, one file each, written once.
inline constexpr const char* JournalFileName = "Appointments.journal";
inline constexpr const char* StepsFolderName = "Appointments.steps";

// The steps as files of the steps folder, named by the steps' names.
class StepFiles final : public StepShelf {
public:
    explicit StepFiles(std::filesystem::path folder);
    void Put(const std::string& name, const JournalStep& step) override;
    std::optional<JournalStep> Get(const std::string& name) const override;
    void KeepOnly(const std::vector<std::string>& names) override;

private:
    std::filesystem::path folder_;
};

// The journal of one data folder and its file. Whoever loads or saves the
// table tells it so, and a change is saved as its step's file, the journal
// with the change marked as waiting, then the table. A kill between any two
// leaves files that agree once the next load has settled them (see
// ChangeJournal::SettleAfterKill).
class JournalFile {
public:
    explicit JournalFile(std::filesystem::path folder, IdentitySource newIdentity = RandomIdentity);

    ChangeJournal& Journal() { return journal_; }
    const ChangeJournal& Journal() const { return journal_; }

    // After each load of the table. The file is read again when someone else
    // wrote it since our last look (an undo from the command line, an
    // import); a missing or unreadable one leaves the journal as it is, or
    // empty at the first load. A change a kill cut short is settled, the
    // table matched, and what is 30 days old forgotten; the file is written
    // when that changed anything.
    void Loaded(const JournalState& state, Date now);
    // Writes the file as the journal stands. A failure is silent: the
    // journal stays in memory and the next write tries again.
    void Write(Date now);
    // After the save of the change the journal made: marked saved when it
    // was; matched again and written when the save loaded the file first.
    void Saved(bool saved, bool loaded, const JournalState& state, Date now);

private:
    std::filesystem::path file_;
    StepFiles steps_;
    IdentitySource newIdentity_;
    ChangeJournal journal_;
    std::optional<FileFingerprint> known_;
};

} // namespace pebble

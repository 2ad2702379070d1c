#include "core/journal/JournalFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <set>
#include <system_error>

#include "core/common/Error.h"
#include "core/store/WholeFiles.h"

namespace pebble {

StepFiles::StepFiles(std::filesystem::path folder)
    : folder_(std::move(folder))
{
}

void StepFiles::Put(const std::string& name, const JournalStep& step)
{
    // Private, as the journal is: a created folder is 0700.
    if (::mkdir(folder_.c_str(), 0700) != 0 && errno != EEXIST)
        throw Error(ErrorNumber::PathFileAccess, "the folder " + folder_.filename().string() + " cannot be made");
    ReplaceWholeFile(folder_ / name, StepText(step));
}

std::optional<JournalStep> StepFiles::Get(const std::string& name) const
{
    try {
        return StepFromText(ReadWholeFile(folder_ / name));
    } catch (const Error&) {
        return std::nullopt;
    }
}

void StepFiles::KeepOnly(const std::vector<std::string>& names)
{
    const std::set<std::string> kept(names.begin(), names.end());
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        if (entry.is_regular_file(error) && !kept.contains(entry.path().filename().string()))
            std::filesystem::remove(entry.path(), error);
    }
}

JournalFile::JournalFile(std::filesystem::path folder, IdentitySource newIdentity)
    : file_(folder / JournalFileName)
    , steps_(folder / StepsFolderName)
    , newIdentity_(newIdentity)
    , journal_(std::move(newIdentity))
{
    journal_.UseShelf(&steps_);
}

void JournalFile::Loaded(const JournalState& state, Date now)
{
    const FileFingerprint there = FingerprintOf(file_);
    if (!known_ || (there.exists && there != *known_)) {
        known_ = there;
        try {
            if (std::optional<ChangeJournal> read = ChangeJournal::FromText(ReadWholeFile(file_), newIdentity_)) {
                journal_ = std::move(*read);
                journal_.UseShelf(&steps_);
                journal_.SettleAfterKill(state);
            }
        } catch (const Error&) {
            // No journal: every appointment takes a new identity, and series
            // made before count as "all like this".
        }
    }
    const bool matched = journal_.Match(state);
    if (journal_.Purge(now) || matched || !there.exists)
        Write(now);
}

void JournalFile::Write(Date now)
{
    journal_.Purge(now);
    try {
        journal_.Shelve();
        ReplaceWholeFile(file_, journal_.Text());
        known_ = FingerprintOf(file_);
    } catch (const Error&) {
        known_.reset();
        return;
    }
    // Only now: a kill before leaves steps no journal names, which the next write removes.
    steps_.KeepOnly(journal_.StepNames());
}

void JournalFile::Saved(bool saved, bool loaded, const JournalState& state, Date now)
{
    // The file keeps the change marked as waiting until the next write; a
    // load that finds it so and the table saved counts it as saved.
    if (saved)
        journal_.Committed();
    if (loaded) {
        journal_.Match(state);
        Write(now);
    }
}

} // namespace pebble

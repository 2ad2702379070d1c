#include "core/journal/JournalFile.h"

#include "core/common/Error.h"
#include "core/store/WholeFiles.h"

namespace pebble {

JournalFile::JournalFile(std::filesystem::path folder, IdentitySource newIdentity)
    : file_(std::move(folder) / JournalFileName)
    , newIdentity_(newIdentity)
    , journal_(std::move(newIdentity))
{
}

void JournalFile::Loaded(const JournalState& state, Date now)
{
    const FileFingerprint there = FingerprintOf(file_);
    if (!known_ || (there.exists && there != *known_)) {
        known_ = there;
        try {
            if (std::optional<ChangeJournal> read = ChangeJournal::FromText(ReadWholeFile(file_), newIdentity_)) {
                journal_ = std::move(*read);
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
        ReplaceWholeFile(file_, journal_.Text());
        known_ = FingerprintOf(file_);
    } catch (const Error&) {
        known_.reset();
    }
}

void JournalFile::Saved(bool saved, bool loaded, const JournalState& state, Date now)
{
    if (saved)
        journal_.Committed();
    if (loaded)
        journal_.Match(state);
    Write(now);
}

} // namespace pebble

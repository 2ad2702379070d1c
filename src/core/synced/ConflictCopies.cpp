/*
 * Finds the conflict copies beside the appointments file's final target and tells the user of
 * those not yet announced with their present content. The announced list is read from the state
 * file on the first Check only, and is then kept in memory and rewritten whenever the set of
 * copies or their content changes. ContentOf hashes each copy, and reuses the hash kept in seen_
 * while the file's fingerprint stays the same.
 */
#include "core/synced/ConflictCopies.h"

#include <algorithm>
#include <new>

#include "core/common/Error.h"
#include "core/common/StableHash.h"
#include "core/store/WholeFiles.h"
#include "core/synced/ConflictCopyLines.h"
#include "core/synced/ConflictCopyName.h"
#include "core/synced/ConflictCopyNotice.h"

namespace pebble {

namespace {

std::optional<std::string> ReadIfPossible(const std::filesystem::path& file)
{
    // A read error becomes nothing, so an unreadable file is counted as an unreadable copy and the
    // check goes on.
    try {
        return ReadWholeFile(file);
    } catch (const Error&) {
        return std::nullopt;
    }
}

// How many of the copy's appointments the file lacks; nothing when the copy
// cannot be read, or when memory cannot hold the map of the file's lines
// that the count keeps.
std::optional<std::size_t> CountOnlyInCopy(const std::filesystem::path& copy, std::string_view file)
{
    const std::optional<std::string> bytes = ReadIfPossible(copy);
    if (!bytes)
        return std::nullopt;
    try {
        // Only a failed allocation is turned into nothing here.
        return AppointmentsOnlyInCopy(*bytes, file);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

// The names of the copies beside `target`, in order.
std::vector<std::string> CopiesBeside(const std::filesystem::path& target)
{
    const std::string original = target.filename().string();
    std::vector<std::string> copies;
    // A directory error ends the listing, so a folder that cannot be read gives fewer copies or
    // none.
    std::error_code error;
    for (std::filesystem::directory_iterator entry(target.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::error_code typeError;
        // When the type cannot be found, is_directory reports false, so such an entry is kept as a
        // copy.
        if (IsConflictCopyName(name, original) && !entry->is_directory(typeError))
            copies.push_back(name);
    }
    // Sorted so that the list compares equal to the announced one whatever order the directory
    // gives.
    std::sort(copies.begin(), copies.end());
    return copies;
}

} // namespace

ConflictCopies::ConflictCopies(std::filesystem::path appointmentsFile, std::filesystem::path stateFile)
    : appointmentsFile_(std::move(appointmentsFile))
    , stateFile_(std::move(stateFile))
{
}

void ConflictCopies::Check(const JournalState& state, MessageBoxes& messageBoxes, Notifier& notifier)
{
    std::filesystem::path target;
    try {
        // If the target cannot be resolved, nothing is looked at and nothing changes.
        target = FinalTarget(appointmentsFile_);
    } catch (const Error&) {
        return;
    }
    if (!announced_)
        announced_ = ReadAnnouncedCopies(stateFile_);
    std::vector<AnnouncedCopy> now;
    std::vector<AnnouncedCopy> toTell;
    for (const std::string& name : CopiesBeside(target)) {
        AnnouncedCopy copy { name, ContentOf(target.parent_path() / name) };
        // A copy counts as announced only when both its name and its content match, so a copy
        // whose hash changed is told of again.
        if (std::find(announced_->begin(), announced_->end(), copy) == announced_->end())
            toTell.push_back(copy);
        now.push_back(std::move(copy));
    }
    // Cached readings of copies that are no longer there are dropped.
    std::erase_if(seen_, [&](const auto& entry) {
        return std::none_of(now.begin(), now.end(), [&](const AnnouncedCopy& copy) { return copy.name == entry.first; });
    });
    // Nothing is written while the copies and their contents are as announced.
    if (now == *announced_)
        return;
    // The new list is remembered and written before any notice is shown.
    announced_ = now;
    WriteAnnouncedCopies(stateFile_, now);
    if (toTell.empty())
        return;
    // The appointments file is read once for all the copies; if it cannot be read it compares as
    // empty, so every non-blank line of a copy counts.
    const std::string file = ReadIfPossible(target).value_or(std::string {});
    for (const AnnouncedCopy& copy : toTell) {
        ShowConflictCopy(state, copy.name, CountOnlyInCopy(target.parent_path() / copy.name, file), messageBoxes, notifier);
    }
}

std::optional<std::uint64_t> ConflictCopies::ContentOf(const std::filesystem::path& copy)
{
    const FileFingerprint fingerprint = FingerprintOf(copy);
    const std::string name = copy.filename().string();
    const auto known = seen_.find(name);
    // An unchanged fingerprint gives back the earlier result, which may also be nothing for an
    // unreadable copy.
    if (known != seen_.end() && known->second.fingerprint == fingerprint)
        return known->second.content;
    std::optional<std::uint64_t> content;
    if (const std::optional<std::string> bytes = ReadIfPossible(copy))
        content = StableHash(*bytes);
    seen_[name] = { fingerprint, content };
    return content;
}

} // namespace pebble

/*
 * Keeps the list of conflict copies the user has been told of as "copy" lines in the state file.
 * Reading takes the lines under AnnouncedCopyKey and parses each one, dropping any that are not
 * well formed. Writing rebuilds the whole file text from the reminders' state, adds one line per
 * copy and replaces the file.
 */
#include "core/synced/AnnouncedCopies.h"

#include <charconv>

#include "core/common/StableHash.h"
#include "core/reminders/ReminderStateFile.h"
#include "core/store/TextLines.h"

namespace pebble {

namespace {

constexpr std::string_view unreadable = "unreadable";

std::optional<AnnouncedCopy> ReadCopyLine(std::string_view line)
{
    // The key and the one character after it are skipped without a check, so each line handed in
    // must start with them.
    line.remove_prefix(AnnouncedCopyKey.size() + 1);
    const std::size_t tab = line.find('\t');
    // A line with no tab, or with nothing after the tab (an empty name), is no copy.
    if (tab == std::string_view::npos || tab + 1 == line.size())
        return std::nullopt;
    const std::string_view content = line.substr(0, tab);
    AnnouncedCopy copy { std::string(line.substr(tab + 1)), std::nullopt };
    if (content == unreadable)
        return copy;
    std::uint64_t hash = 0;
    const auto [end, error] = std::from_chars(content.data(), content.data() + content.size(), hash, 16);
    // Exactly 16 hex digits, every one consumed: "0123456789abcdeg" has size 16 but from_chars
    // stops at 'g', so it is rejected.
    if (content.size() != 16 || error != std::errc {} || end != content.data() + content.size())
        return std::nullopt;
    copy.content = hash;
    return copy;
}

} // namespace

std::vector<AnnouncedCopy> ReadAnnouncedCopies(const std::filesystem::path& stateFile)
{
    const std::string text = StateLinesOf(stateFile, AnnouncedCopyKey);
    std::vector<AnnouncedCopy> copies;
    for (TextLines lines(text); !lines.AtEnd();) {
        if (std::optional<AnnouncedCopy> copy = ReadCopyLine(lines.Next()))
            copies.push_back(std::move(*copy));
    }
    return copies;
}

bool WriteAnnouncedCopies(const std::filesystem::path& stateFile, const std::vector<AnnouncedCopy>& copies)
{
    // Starting from the reminders' state as read back keeps those lines when the file is replaced.
    std::string text = ReminderStateText(ReadReminderState(stateFile));
    for (const AnnouncedCopy& copy : copies) {
        text += std::string(AnnouncedCopyKey) + '\t';
        // A copy with no content is written as "unreadable", the form ReadCopyLine turns back into
        // nothing.
        text += copy.content ? StableHashText(*copy.content) : std::string(unreadable);
        text += '\t' + copy.name + '\n';
    }
    return ReplaceStateFile(stateFile, text);
}

} // namespace pebble

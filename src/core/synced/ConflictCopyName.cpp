#include "core/synced/ConflictCopyName.h"

#include <algorithm>
#include <cctype>

namespace pebble {

namespace {

bool AllOf(std::string_view text, std::size_t count, bool (*test)(char))
{
    return text.size() == count && std::all_of(text.begin(), text.end(), test);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A short device ID is base32: capitals and the digits 2 to 7.
bool IsBase32(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= '2' && c <= '7');
}

// "-yyyymmdd-hhmmss-DEVICE", just as Syncthing names the other side.
bool IsSyncthingMark(std::string_view mark)
{
    constexpr std::string_view prefix = ".sync-conflict-";
    if (!mark.starts_with(prefix))
        return false;
    mark.remove_prefix(prefix.size());
    return mark.size() == 23 && AllOf(mark.substr(0, 8), 8, IsDigit) && mark[8] == '-'
        && AllOf(mark.substr(9, 6), 6, IsDigit) && mark[15] == '-' && AllOf(mark.substr(16), 7, IsBase32);
}

// " (conflicted copy 2026-12-15 101200)", " (Anna's conflicted copy 2026-12-15)":
// a mark that sets itself off from the stem and says so, in any letter case.
bool IsConflictedCopyMark(std::string_view mark)
{
    constexpr std::string_view words = "conflicted copy";
    if (mark.empty() || std::isalnum(static_cast<unsigned char>(mark.front())) != 0)
        return false;
    const auto found = std::search(mark.begin(), mark.end(), words.begin(), words.end(),
        [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    return found != mark.end();
}

} // namespace

bool IsConflictCopyName(std::string_view name, std::string_view original)
{
    if (name.find_first_of("\r\n") != std::string_view::npos)
        return false;
    const std::size_t dot = original.rfind('.');
    const std::string_view stem = original.substr(0, dot);
    const std::string_view extension = dot == std::string_view::npos ? std::string_view {} : original.substr(dot);
    if (name.size() <= original.size() || !name.starts_with(stem) || !name.ends_with(extension))
        return false;
    const std::string_view mark = name.substr(stem.size(), name.size() - stem.size() - extension.size());
    return IsSyncthingMark(mark) || IsConflictedCopyMark(mark);
}

} // namespace pebble

/*
 * Writes and reads the sync settings file as lines of a name, one blank and the rest of the line
 * as its value, and loads or saves that file in the data folder. Reading rejects the whole text on
 * a line without a blank, a bad interval, or a missing URL or interval.
 */
#include "core/sync/SyncSettings.h"

#include <charconv>

#include "core/common/Error.h"
#include "core/store/TextLines.h"
#include "core/store/WholeFiles.h"

namespace pebble {

namespace {

constexpr std::string_view UrlName = "calendar-url";
constexpr std::string_view UserName = "user";
constexpr std::string_view CommandName = "password-command";
constexpr std::string_view IntervalName = "interval";

} // namespace

std::string SyncSettingsText(const SyncSettings& settings)
{
    // The URL and interval are always written, since reading needs both; user and command are
    // written only when set, so an empty one reads back empty.
    std::string text = std::string(UrlName) + ' ' + settings.calendarUrl + '\n';
    if (!settings.user.empty())
        text += std::string(UserName) + ' ' + settings.user + '\n';
    if (!settings.passwordCommand.empty())
        text += std::string(CommandName) + ' ' + settings.passwordCommand + '\n';
    text += std::string(IntervalName) + ' ' + std::to_string(settings.intervalMinutes) + '\n';
    return text;
}

std::optional<SyncSettings> ReadSyncSettings(std::string_view text)
{
    SyncSettings settings;
    bool interval = false;
    for (TextLines lines(text); !lines.AtEnd();) {
        const std::string_view line = lines.Next();
        // Only the first blank splits the line, so a value such as a command with arguments keeps
        // its blanks; unknown names are skipped, and a repeated name keeps its last value.
        const std::size_t blank = line.find(' ');
        if (blank == std::string_view::npos)
            return std::nullopt;
        const std::string_view name = line.substr(0, blank);
        const std::string_view value = line.substr(blank + 1);
        if (name == UrlName) {
            settings.calendarUrl = value;
        } else if (name == UserName) {
            settings.user = value;
        } else if (name == CommandName) {
            settings.passwordCommand = value;
        } else if (name == IntervalName) {
            // The whole value must be a decimal number from 1 to LongestSyncInterval: 30 passes,
            // while 0, 1441 and 5x are refused.
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), settings.intervalMinutes);
            if (error != std::errc() || end != value.data() + value.size() || settings.intervalMinutes < 1
                || settings.intervalMinutes > LongestSyncInterval)
                return std::nullopt;
            interval = true;
        }
    }
    if (settings.calendarUrl.empty() || !interval)
        return std::nullopt;
    return settings;
}

std::optional<SyncSettings> LoadSyncSettings(const std::filesystem::path& folder)
{
    try {
        return ReadSyncSettings(ReadWholeFile(folder / SyncSettingsFileName));
    } catch (const Error&) {
        return std::nullopt;
    }
}

void SaveSyncSettings(const std::filesystem::path& folder, const SyncSettings& settings)
{
    const std::filesystem::path file = folder / SyncSettingsFileName;
    ReplaceWholeFile(file, SyncSettingsText(settings));
    // A new file is made for the user alone; one made by hand may not have been.
    std::error_code ignored;
    std::filesystem::permissions(FinalTarget(file), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
        std::filesystem::perm_options::replace, ignored);
}

} // namespace pebble

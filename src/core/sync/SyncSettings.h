#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pebble {

// Where the data folder keeps what sync needs between runs: the settings
// (never a password), and the state of the last sync with its journal,
// which only hold for the calendar the settings name.
inline constexpr const char* SyncSettingsFileName = "Sync.txt";
inline constexpr const char* SyncStateFileName = "Sync.state";
// The steps of a sync under way, done since the state file was written.
inline constexpr const char* SyncJournalFileName = "Sync.journal";

// Minutes between the tray program's syncs: when not given, and the range.
inline constexpr int DefaultSyncInterval = 5;
inline constexpr int LongestSyncInterval = 1440;

struct SyncSettings {
    // The calendar collection's full address.
    std::string calendarUrl;
    // Empty for a server without login.
    std::string user;
    // The command whose first output line is the password; empty when the
    // password is in the desktop's Secret Service (or there is no login).
    std::string passwordCommand;
    int intervalMinutes = DefaultSyncInterval;

    bool operator==(const SyncSettings&) const = default;
};

// The settings file's text: one "name value" line each, in UTF-8.
std::string SyncSettingsText(const SyncSettings& settings);
// Nothing for a text that is not a whole settings file.
std::optional<SyncSettings> ReadSyncSettings(std::string_view text);

// The folder's settings; nothing when sync is not set up there (or the file
// cannot be read as settings).
std::optional<SyncSettings> LoadSyncSettings(const std::filesystem::path& folder);
// Writes the settings whole, readable by the user alone. Raises the store's
// Error when the file cannot be written.
void SaveSyncSettings(const std::filesystem::path& folder, const SyncSettings& settings);

} // namespace pebble

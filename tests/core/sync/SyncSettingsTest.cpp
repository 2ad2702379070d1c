/*
 * Tests that SaveSyncSettings followed by LoadSyncSettings gives back equal settings. The saved
 * file must end up readable and writable by its owner alone, even if it already existed with wider
 * permissions. ReadSyncSettings must give nothing for text that lacks a setting or has a bad
 * interval, and a folder with no file must give nothing too.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/sync/SyncSettings.h"
#include "support/TempFolder.h"

namespace pebble {
namespace {

TEST(SyncSettings, ComeBackAsSavedReadableByTheUserAlone)
{
    const testing::TempFolder folder;
    SyncSettings settings;
    settings.calendarUrl = "https://cal.example.org/dav/me/work%20days/";
    settings.user = "me@example.org";
    // Blanks, quotes and the name of another setting inside a value.
    settings.passwordCommand = "pass show 'calendar interval 9' | head -n 1";
    // 1440 minutes is a whole day, so an interval several digits long must round-trip.
    settings.intervalMinutes = 1440;
    SaveSyncSettings(folder.Path(), settings);
    EXPECT_EQ(LoadSyncSettings(folder.Path()), settings);
    EXPECT_EQ(std::filesystem::status(folder / SyncSettingsFileName).permissions(),
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    // A file made by hand for others to read is made the user's alone.
    folder.Write(SyncSettingsFileName, "");
    // The file is opened to everyone first, so the save itself must narrow the permissions back to
    // the owner.
    std::filesystem::permissions(folder / SyncSettingsFileName, std::filesystem::perms::all);
    // Fields in declaration order: calendar URL, user, password command, interval. The empty user
    // and command must survive as empty.
    const SyncSettings noLogin { "http://127.0.0.1:5232/cal/", "", "", 5 };
    SaveSyncSettings(folder.Path(), noLogin);
    EXPECT_EQ(LoadSyncSettings(folder.Path()), noLogin);
    EXPECT_EQ(std::filesystem::status(folder / SyncSettingsFileName).permissions(),
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(SyncSettings, ThatAreNotWholeMeanNoSync)
{
    // These texts have no URL, no interval, an interval of zero, an interval with a trailing
    // letter, or an interval with no value. Each must read as no settings.
    for (const char* text : { "", "interval 5\n", "calendar-url https://c/\n", "calendar-url https://c/\ninterval 0\n",
             "calendar-url https://c/\ninterval 5x\n", "calendar-url https://c/\ninterval\n" })
        EXPECT_FALSE(ReadSyncSettings(text)) << text;
    const testing::TempFolder folder;
    EXPECT_FALSE(LoadSyncSettings(folder.Path()));
}

} // namespace
} // namespace pebble

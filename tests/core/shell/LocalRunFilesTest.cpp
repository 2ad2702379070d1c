/*
 * Checks LocalRunFilesFor, which derives the socket, lock and state-file paths for a data folder.
 * It works from four folders passed in order: a runtime folder, a state home, a home folder and a
 * temporary folder. The fixture gives every case fresh folders for the runtime, a user tree and
 * the temporary root. The state cases also check that each folder created on the way gets mode
 * 0700.
 */
#include "core/shell/LocalRunFiles.h"

#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/shell/RunningCopySocket.h"
#include "support/TempFolder.h"

namespace pebble {
namespace {

// The state file takes the socket's hash-based name plus ".state", so each data folder gets its
// own.
const std::string stateName = RunningCopySocketName("/data") + ".state";

unsigned ModeOf(const std::filesystem::path& folder)
{
    struct stat status {};
    // Only the permission bits are compared, and a path that cannot be stat'ed reads as 0.
    return ::stat(folder.c_str(), &status) == 0 ? status.st_mode & 0777 : 0;
}

class LocalRunFilesTest : public ::testing::Test {
protected:
    LocalRunFiles FilesWith(const std::string& stateHome, const std::string& home)
    {
        return LocalRunFilesFor("/data", { runtime.Path().string(), stateHome, home, temporary.Path().string() });
    }

    testing::TempFolder runtime;
    testing::TempFolder user;
    testing::TempFolder temporary;
};

TEST_F(LocalRunFilesTest, TheLockLiesBesideTheSocketInThePrivateRuntimeFolder)
{
    // The runtime folder is made owner-only first, because the socket is expected to go into it
    // only when it is private.
    std::filesystem::permissions(runtime.Path(), std::filesystem::perms::owner_all);
    const LocalRunFiles files = FilesWith("", user.Path().string());
    EXPECT_EQ(files.socket, (runtime / RunningCopySocketName("/data")).string());
    EXPECT_EQ(files.lock, files.socket + ".lock");
}

// The state folder of the XDG rule, each folder made of it the user's alone.
TEST_F(LocalRunFilesTest, TheStateLiesInTheUsersStateFolderMadeForTheUserAlone)
{
    const std::filesystem::path stateHome = user / "state";
    // Both the given state home and the pebbleJOURNAL folder inside it are created, each with mode
    // 0700.
    EXPECT_EQ(FilesWith(stateHome.string(), "/nowhere").stateFile, stateHome / "pebbleJOURNAL" / stateName);
    EXPECT_EQ(ModeOf(stateHome), 0700u);
    EXPECT_EQ(ModeOf(stateHome / "pebbleJOURNAL"), 0700u);

    // A relative XDG_STATE_HOME is no folder at all.
    const std::filesystem::path home = user / "home";
    std::filesystem::create_directory(home);
    // A relative state home is ignored, so the state falls back to .local/state under the home
    // folder.
    EXPECT_EQ(FilesWith("state", home.string()).stateFile, home / ".local" / "state" / "pebbleJOURNAL" / stateName);
    EXPECT_EQ(ModeOf(home / ".local"), 0700u);

    const std::filesystem::path own = temporary / ("pebbleJOURNAL-" + std::to_string(::geteuid()));
    // With neither a state home nor a home, the state goes into a per-user folder in the temporary
    // folder, named with the effective user id.
    EXPECT_EQ(FilesWith("", "").stateFile, own / stateName);
}

} // namespace
} // namespace pebble

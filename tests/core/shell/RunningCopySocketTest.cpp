/*
 * Checks how a running copy's socket is named and placed. FolderHash is 64-bit FNV-1a of the data
 * folder path, and RunningCopySocketName prints it as sixteen hex digits after "pebbleJOURNAL-".
 * RunningCopySocketPath puts that name in the runtime folder when the folder is owner-only and the
 * full path fits in 103 bytes. Otherwise it uses a per-user folder in the temporary folder,
 * created with mode 0700, and refuses that folder when it already exists in any other form.
 * PeerIsThisUser checks who runs the other end of a connected socket.
 */
#include "core/shell/RunningCopySocket.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/TempFolder.h"

namespace pebble {
namespace {

// The published FNV-1a test vectors: another hash, or the 32-bit one, fails them.
TEST(FolderHashTest, IsSixtyFourBitFnv1a)
{
    EXPECT_EQ(FolderHash(""), 0xcbf29ce484222325U);
    EXPECT_EQ(FolderHash("a"), 0xaf63dc4c8601ec8cU);
    EXPECT_EQ(FolderHash("foobar"), 0x85944171f73967e8U);
}

TEST(RunningCopySocketNameTest, NamesTheFolderByItsHashInSixteenDigits)
{
    EXPECT_EQ(RunningCopySocketName("a"), "pebbleJOURNAL-af63dc4c8601ec8c");
    // Leading zero digits are kept: every name has the same length.
    EXPECT_EQ(RunningCopySocketName("").size(), std::string("pebbleJOURNAL-").size() + 16);
    EXPECT_NE(RunningCopySocketName("/home/ann/pebble"), RunningCopySocketName("/home/ann/pebble2"));
}

// The name RunningCopySocketPath is asked to place, for the folder "a".
const std::string name = "pebbleJOURNAL-af63dc4c8601ec8c"; // 30 bytes

// A runtime folder and a temporary folder of the test's own.
class RunningCopySocketPathTest : public ::testing::Test {
protected:
    // The runtime folder starts private, as the first path rule requires.
    RunningCopySocketPathTest() { std::filesystem::permissions(runtime.Path(), std::filesystem::perms::owner_all); }

    std::optional<std::string> PathWith(const std::string& runtimeFolder)
    {
        return RunningCopySocketPath(runtimeFolder, "a", temporary.Path().string());
    }

    std::filesystem::path OwnFolder() const { return temporary / ("pebbleJOURNAL-" + std::to_string(::geteuid())); }

    testing::TempFolder runtime;
    testing::TempFolder temporary;
};

TEST_F(RunningCopySocketPathTest, LiesInTheRuntimeFolderWhenItIsPrivateAndFits)
{
    const std::string folder = runtime.Path().string();
    EXPECT_EQ(PathWith(folder), folder + "/" + name);
    // Trailing slashes on the runtime folder are dropped before the name is joined.
    EXPECT_EQ(PathWith(folder + "//"), folder + "/" + name);
    // Just as long as may be.
    const std::filesystem::path fitting = runtime / std::string(103 - name.size() - 2 - folder.size(), 'r');
    std::filesystem::create_directory(fitting);
    std::filesystem::permissions(fitting, std::filesystem::perms::owner_all);
    EXPECT_EQ(PathWith(fitting.string()), fitting.string() + "/" + name);
    // Placing the socket in the runtime folder creates no fallback folder.
    EXPECT_FALSE(std::filesystem::exists(OwnFolder()));
}

// Otherwise a folder of the user's own, never a bare name in a folder that
// every local user may write.
TEST_F(RunningCopySocketPathTest, ElseLiesInAFolderOfTheUsersOwnMadeForIt)
{
    // One byte longer than the fitting case, so the path would be 104 bytes and too long.
    const std::filesystem::path deeper = runtime / std::string(103 - name.size() - 1 - runtime.Path().string().size(), 'r');
    std::filesystem::create_directory(deeper);
    std::filesystem::permissions(deeper, std::filesystem::perms::owner_all);
    const std::filesystem::path open = runtime / "open";
    std::filesystem::create_directory(open);
    std::filesystem::permissions(open, std::filesystem::perms::owner_all | std::filesystem::perms::group_exec
            | std::filesystem::perms::others_exec);
    // An empty, a relative, a too-long and a group- and others-searchable runtime folder all lead
    // to the fallback.
    for (const std::string& runtimeFolder : { std::string(), std::string("run/user"), deeper.string(), open.string() }) {
        SCOPED_TRACE(runtimeFolder);
        EXPECT_EQ(PathWith(runtimeFolder), (OwnFolder() / name).string());
        struct stat status {};
        ASSERT_EQ(::lstat(OwnFolder().c_str(), &status), 0);
        // The fallback folder gets exactly 0700, with no setuid, setgid or sticky bit.
        EXPECT_EQ(status.st_mode & 07777, 0700u);
    }
}

TEST_F(RunningCopySocketPathTest, AFolderOfThatNameThatIsNotPrivateIsRefusedAndLeftAlone)
{
    struct Case {
        const char* what;
        void (*make)(const std::filesystem::path&, const std::filesystem::path& elsewhere);
    };
    // Each case puts something at the fallback folder's name that must not be used: an open
    // folder, a symlink even to a private folder, and a plain file.
    const Case cases[] = {
        { "open to others",
            [](const std::filesystem::path& folder, const std::filesystem::path&) { ::mkdir(folder.c_str(), 0755); } },
        { "a link to a private folder",
            [](const std::filesystem::path& folder, const std::filesystem::path& elsewhere) {
                std::filesystem::create_directory_symlink(elsewhere, folder);
            } },
        { "a file", [](const std::filesystem::path& folder, const std::filesystem::path&) { std::ofstream { folder }; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(OwnFolder());
        c.make(OwnFolder(), runtime.Path());
        // With an empty runtime folder only the fallback is possible, so refusing it leaves no
        // path at all.
        EXPECT_EQ(PathWith(""), std::nullopt);
    }
    struct stat status {};
    std::filesystem::remove(OwnFolder());
    ::mkdir(OwnFolder().c_str(), 0755);
    EXPECT_EQ(PathWith(""), std::nullopt);
    ASSERT_EQ(::lstat(OwnFolder().c_str(), &status), 0);
    // The refused folder keeps its mode; it is not tightened.
    EXPECT_EQ(status.st_mode & 07777, 0755u);
    // Only root can hand the folder to another owner, so the foreign-owner case runs only then.
    if (::geteuid() == 0) {
        // Another user's, closed to everyone else: taken first by a stranger.
        std::filesystem::permissions(OwnFolder(), std::filesystem::perms::owner_all);
        ASSERT_EQ(::chown(OwnFolder().c_str(), 65534, 65534), 0);
        EXPECT_EQ(PathWith(""), std::nullopt);
        // A folder owned by another user is refused even when it is passed as the runtime folder.
        EXPECT_EQ(PathWith(OwnFolder().string()), std::nullopt);
    }
}

TEST(PeerIsThisUserTest, OnlyWhenTheOtherEndRunsAsThisUser)
{
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    // Both ends of a socketpair belong to this process, so the peer is this user.
    EXPECT_TRUE(PeerIsThisUser(ends[0]));
    ::close(ends[0]);
    ::close(ends[1]);
    // An invalid descriptor gives false.
    EXPECT_FALSE(PeerIsThisUser(-1));
}

} // namespace
} // namespace pebble

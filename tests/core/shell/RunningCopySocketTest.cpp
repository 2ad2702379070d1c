#include "core/shell/RunningCopySocket.h"

#include <ostream>
#include <string>

#include <gtest/gtest.h>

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

struct PathCase {
    std::string runtimeFolder;
    std::string path;
};

std::ostream& operator<<(std::ostream& out, const PathCase& c)
{
    return out << ::testing::PrintToString(c.runtimeFolder);
}

class RunningCopySocketPathTest : public ::testing::TestWithParam<PathCase> { };

TEST_P(RunningCopySocketPathTest, LiesInTheRuntimeFolderWhenItFits)
{
    EXPECT_EQ(RunningCopySocketPath(GetParam().runtimeFolder, "a"), GetParam().path);
}

const std::string name = "pebbleJOURNAL-af63dc4c8601ec8c"; // 30 bytes
// Runtime folders whose socket path is just as long as may be, and one byte longer.
const std::string fittingFolder = "/" + std::string(103 - 2 - name.size(), 'r');
const std::string deeperFolder = fittingFolder + "r";

INSTANTIATE_TEST_SUITE_P(RuntimeFolders, RunningCopySocketPathTest,
    ::testing::Values(PathCase { "/run/user/1000", "/run/user/1000/" + name },
        PathCase { "/run/user/1000//", "/run/user/1000/" + name }, PathCase { "/", "/" + name },
        PathCase { "", name }, PathCase { "run/user", name },
        PathCase { fittingFolder, fittingFolder + "/" + name }, PathCase { deeperFolder, name }));

} // namespace
} // namespace pebble

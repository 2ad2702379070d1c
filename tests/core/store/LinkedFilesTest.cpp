/*
 * Tests that DataFiles loads and saves through symbolic links. The final target of a chain is
 * written in place and every link stays. A link to nothing gets its target created, and a link
 * into a missing folder is reported and left alone. A loop counts as an unreadable file, so the
 * save goes to the side file beside it.
 */
#include "DataFilesFixture.h"

#include <filesystem>
#include <set>

namespace pebble::testing {
namespace {

namespace fs = std::filesystem;

// One record each in the written form; after SaveAdded the file holds stored, then added.
const std::string stored = "09:00 01/02/2004 Stored @  @ False @ False @ False @ False @ False\r\n";
const std::string added = "10:00 01/02/2004 Added @  @ False @ False @ False @ False @ False\r\n";

// Dotfile managers and synced folders keep the real file elsewhere and leave
// a link in its place.
class LinkedFiles : public DataFilesTest {
protected:
    void SetUp() override { fs::create_directory(folder / "synced"); }

    std::set<std::string> Names(const fs::path& in) const
    {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(in))
            names.insert(entry.path().filename().string());
        return names;
    }

    // Loading first means the saved file holds the stored record followed by the added one.
    void SaveAdded()
    {
        files.LoadAppointments(state);
        Append("Added", "", "10:00", "01/02/2004");
        files.SaveAppointments(state);
    }
};

TEST_F(LinkedFiles, ASaveWritesThroughTheLinkAndTheLinkStays)
{
    folder.Write("synced/journal.txt", stored);
    fs::create_symlink("synced/journal.txt", folder / "Appointments.txt");
    SaveAdded();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(fs::read_symlink(folder / "Appointments.txt"), "synced/journal.txt");
    EXPECT_EQ(folder.Read("synced/journal.txt"), stored + added);
    // No temporary file or side file is left in either folder.
    EXPECT_EQ(Names(folder.Path()), (std::set<std::string> { "Appointments.txt", "synced" }));
    EXPECT_EQ(Names(folder / "synced"), std::set<std::string> { "journal.txt" });

    // The options file is linked by an absolute path. After the load, the one change made to
    // MessageBoxReminders is saved through the link.
    state.StartOfWeek = 2;
    folder.Write("synced/options", " 0\r\n 1\r\n");
    fs::create_symlink(folder / "synced" / "options", folder / "Options.txt");
    files.LoadOptions(state);
    state.MessageBoxReminders = 1;
    files.SaveOptions(state);
    EXPECT_TRUE(fs::is_symlink(folder / "Options.txt"));
    EXPECT_EQ(folder.Read("synced/options"), " 1\r\n 1\r\n");
}

TEST_F(LinkedFiles, AChainOfLinksIsFollowedToItsEnd)
{
    folder.Write("synced/journal.txt", stored);
    fs::create_symlink("journal.txt", folder / "synced" / "latest");
    fs::create_symlink(folder / "synced" / "latest", folder / "Appointments.txt");
    SaveAdded();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(fs::is_symlink(folder / "Appointments.txt"));
    EXPECT_TRUE(fs::is_symlink(folder / "synced" / "latest"));
    EXPECT_EQ(folder.Read("synced/journal.txt"), stored + added);
}

TEST_F(LinkedFiles, ALinkToNothingGetsItsTargetCreated)
{
    // The target does not exist, so the load reports a missing file and the save creates
    // synced/journal.txt holding only the added record.
    fs::create_symlink("synced/journal.txt", folder / "Appointments.txt");
    SaveAdded();
    EXPECT_EQ(BoxTexts(), std::vector<std::string> { "Error 53 loading data.\r\nFile not found" });
    EXPECT_TRUE(fs::is_symlink(folder / "Appointments.txt"));
    EXPECT_EQ(folder.Read("synced/journal.txt"), added);
}

TEST_F(LinkedFiles, ALinkIntoAMissingFolderIsReportedAndLeftAlone)
{
    fs::create_symlink("gone/journal.txt", folder / "Appointments.txt");
    SaveAdded();
    // The load fails too, so the save's box is the last one.
    EXPECT_EQ(boxes.shown.back().text, "Error 76 saving data.\r\nPath not found");
    EXPECT_EQ(fs::read_symlink(folder / "Appointments.txt"), "gone/journal.txt");
}

// A loop of links is a file that cannot be read, kept as it is like any other.
TEST_F(LinkedFiles, ALoopOfLinksIsLeftAlone)
{
    // The link points at itself; since nothing loaded, the side file holds only the added record.
    fs::create_symlink("Appointments.txt", folder / "Appointments.txt");
    SaveAdded();
    EXPECT_EQ(BoxTexts(),
        (std::vector<std::string> { "Error 75 loading data.\r\nPath/File access error (Too many levels of symbolic links)",
            "Error 75 saving data.\r\nPath/File access error (Appointments.txt still cannot be read, so it is left as it "
            "is; the appointments are saved in Appointments.unsaved.txt beside it)" }));
    EXPECT_EQ(fs::read_symlink(folder / "Appointments.txt"), "Appointments.txt");
    EXPECT_EQ(folder.Read("Appointments.unsaved.txt"), added);
}

} // namespace
} // namespace pebble::testing

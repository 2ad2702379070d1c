#include "DataFilesFixture.h"

#include <filesystem>
#include <sys/stat.h>

namespace pebble::testing {
namespace {

using OptionsFile = DataFilesTest;

TEST_F(OptionsFile, SettingsAreWrittenAsNumberTextsAndReadBack)
{
    files.LoadOptions(state);
    boxes.shown.clear();
    state.MessageBoxReminders = 1;
    state.StartOfWeek = 2;
    files.SaveOptions(state);
    EXPECT_EQ(folder.Read("Options.txt"), " 1\r\n 2\r\n");

    JournalState loaded;
    files.LoadOptions(loaded);
    EXPECT_EQ(loaded.MessageBoxReminders, 1);
    EXPECT_EQ(loaded.StartOfWeek, 2);

    state.MessageBoxReminders = -3;
    state.StartOfWeek = 0;
    files.SaveOptions(state);
    EXPECT_EQ(folder.Read("Options.txt"), "-3\r\n 0\r\n");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(OptionsFile, NumbersAreReadFromTheStartOfEachLine)
{
    const std::tuple<const char*, int, int> cases[] = {
        { "abc\r\n2.5\r\n", 0, 2 }, { " 3.5\r\n-2\n", 4, -2 }, { " 1\r\n 2", 1, 2 }, { "7 days\r\n\r\n", 7, 0 },
        { "-32768\r\n2147483647\r\n", -32768, 2147483647 },
    };
    for (const auto& [bytes, messageBoxReminders, startOfWeek] : cases) {
        folder.Write("Options.txt", bytes);
        files.LoadOptions(state);
        EXPECT_EQ(state.MessageBoxReminders, messageBoxReminders) << bytes;
        EXPECT_EQ(state.StartOfWeek, startOfWeek) << bytes;
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(OptionsFile, ASettingReadBeforeAFailureKeepsItsNewValue)
{
    struct Case {
        const char* bytes;
        std::string message;
        int messageBoxReminders;
    };
    const Case cases[] = {
        { " 1", "Error 62 loading options.\r\nInput past end of file", 1 },
        { " 1\r\n", "Error 62 loading options.\r\nInput past end of file", 1 },
        { "", "Error 62 loading options.\r\nInput past end of file", 5 },
        { "32768\r\n 2\r\n", "Error 6 loading options.\r\nOverflow", 5 },
        { " 1\r\n 2147483648\r\n", "Error 6 loading options.\r\nOverflow", 1 },
    };
    for (const Case& c : cases) {
        boxes.shown.clear();
        state.MessageBoxReminders = 5;
        state.StartOfWeek = 9;
        folder.Write("Options.txt", c.bytes);
        files.LoadOptions(state);
        EXPECT_EQ(BoxTexts(), std::vector<std::string> { c.message }) << c.bytes;
        EXPECT_EQ(state.MessageBoxReminders, c.messageBoxReminders) << c.bytes;
        EXPECT_EQ(state.StartOfWeek, 9) << c.bytes;
    }
}

TEST_F(OptionsFile, WithoutTheFileBothSettingsStayZero)
{
    files.LoadOptions(state);
    EXPECT_EQ(BoxTexts(), std::vector<std::string> { "Error 53 loading options.\r\nFile not found" });
    EXPECT_EQ(state.MessageBoxReminders, 0);
    EXPECT_EQ(state.StartOfWeek, 0);
}

// The settings in memory are the user's only once the file was read or found
// missing; a file that exists but could not be read is never replaced.
TEST(OptionsFileReplaced, OnlyWhenItWasReadOrIsMissing)
{
    enum class Found { File, Nothing, Pipe, Folder, Huge };
    struct Case {
        const char* name;
        Found found;
        const char* bytes;
        bool load;
        bool replaced;
    };
    const Case cases[] = {
        { "read", Found::File, " 0\r\n 1\r\n", true, true },
        { "read, ending early", Found::File, " 1", true, true },
        { "missing", Found::Nothing, "", true, true },
        { "not loaded", Found::File, " 0\r\n 1\r\n", false, false },
        { "missing, not loaded", Found::Nothing, "", false, false },
        { "a named pipe", Found::Pipe, "", true, false },
        { "a folder", Found::Folder, "", true, false },
        { "too large to read", Found::Huge, "", true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::filesystem::path options = folder / "Options.txt";
        if (c.found == Found::File)
            folder.Write("Options.txt", c.bytes);
        if (c.found == Found::Pipe) {
            ASSERT_EQ(mkfifo(options.c_str(), 0600), 0);
        }
        if (c.found == Found::Folder)
            std::filesystem::create_directory(options);
        if (c.found == Found::Huge)
            folder.WriteHuge("Options.txt");
        RecordingMessageBoxes boxes;
        DataFiles files(folder.Path(), boxes);
        JournalState state;
        if (c.load)
            files.LoadOptions(state);
        const std::size_t loadBoxes = boxes.shown.size();
        state.MessageBoxReminders = 1;
        state.StartOfWeek = 2;
        files.SaveOptions(state);

        if (c.replaced) {
            EXPECT_EQ(boxes.shown.size(), loadBoxes);
            EXPECT_EQ(folder.Read("Options.txt"), " 1\r\n 2\r\n");
            continue;
        }
        EXPECT_EQ(std::filesystem::symlink_status(options).type(),
            c.found == Found::File || c.found == Found::Huge ? std::filesystem::file_type::regular
                : c.found == Found::Pipe ? std::filesystem::file_type::fifo
                : c.found == Found::Folder ? std::filesystem::file_type::directory
                : std::filesystem::file_type::not_found);
        if (c.found == Found::File) {
            EXPECT_EQ(folder.Read("Options.txt"), c.bytes);
        }
        if (c.found == Found::Huge) {
            EXPECT_EQ(std::filesystem::file_size(options), std::uintmax_t { 1 } << 40);
        }
        if (!c.load) {
            EXPECT_TRUE(boxes.shown.empty());
            continue;
        }
        ASSERT_EQ(boxes.shown.size(), 2u);
        EXPECT_EQ(boxes.shown[1].text, "Error 75 saving options.\r\nPath/File access error (Options.txt could not be "
                                       "read when it was loaded, so it is left as it is)");
    }
}

} // namespace
} // namespace pebble::testing

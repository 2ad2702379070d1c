#include "DataFilesFixture.h"

namespace pebble::testing {
namespace {

using OptionsFile = DataFilesTest;

TEST_F(OptionsFile, SettingsAreWrittenAsNumberTextsAndReadBack)
{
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

} // namespace
} // namespace pebble::testing

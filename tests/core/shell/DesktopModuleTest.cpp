#include <gtest/gtest.h>

#include <string>

#include "core/shell/DesktopModule.h"
#include "support/TempFolder.h"

namespace pebble {
namespace {

TEST(DesktopModule, EntryRunsWithTheArgumentsAndTheDataFolder)
{
    std::string error;
    DesktopEntry* entry = LoadDesktopEntry(FAKE_DESKTOP_MODULE, error);
    ASSERT_NE(entry, nullptr) << error;
    const testing::TempFolder folder;
    std::string name = "pebbleJOURNAL";
    std::string option = "--data-dir";
    std::string value = folder.Path().string();
    char* argv[] = { name.data(), option.data(), value.data(), nullptr };
    // argc is 3 because the trailing nullptr is not counted.
    EXPECT_EQ(entry(3, argv, folder.Path().c_str()), 7);
    EXPECT_EQ(folder.Read("called"), "3 pebbleJOURNAL");
}

TEST(DesktopModule, ThatCannotBeLoadedSaysWhy)
{
    const struct {
        const char* module;
        const char* why;
    } cases[] = {
        { "/nonexistent/pebbleJOURNAL-desktop.so", "/nonexistent/pebbleJOURNAL-desktop.so: cannot open shared object file" },
        { "libm.so.6", "undefined symbol: PebbleRunDesktop" },
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(LoadDesktopEntry(c.module, error), nullptr);
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
}

} // namespace
} // namespace pebble

/*
 * Tests ReadCommandLine, which turns argument words into a CommandLine holding the chosen Command,
 * its values and a mistake text that is empty on success. One parameterised suite lists accepted
 * lines and the fields they set. Another lists refused lines, each of which must give
 * Command::Refuse with exactly the text shown. Sync options are checked on their own because they
 * fill further fields, and MistakeText is checked for how it wraps a mistake for the user.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/shell/CommandLine.h"

namespace pebble {
namespace {

// Every accepted date spelling below must read as this day.
const std::optional<Date> march12 = Date::FromParts(2004, 3, 12);

// icsFile defaults to empty, so cases without an ics file can leave it out of their braces.
struct Case {
    std::vector<std::string_view> arguments;
    Command command;
    std::optional<Date> agendaDay;
    std::optional<std::string> dataFolder;
    std::optional<std::string> icsFile = {};
};

class CommandLines : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLines, AreRead)
{
    const Case& c = GetParam();
    const CommandLine line = ReadCommandLine(c.arguments);
    EXPECT_EQ(line.mistake, "");
    EXPECT_EQ(line.command, c.command);
    EXPECT_EQ(line.agendaDay, c.agendaDay);
    EXPECT_EQ(line.dataFolder, c.dataFolder);
    EXPECT_EQ(line.icsFile, c.icsFile);
}

// A value may follow as the next word or after "=". A word starting with "-" is taken as an
// option, not a value, as in "--agenda --data-dir d", unless it is joined with "=", as in
// "--data-dir=-odd name". After --export-ics, "-" leaves icsFile empty, while after --import-ics
// it is kept as the file name. Dates are read with surrounding spaces, in lower case and with a
// weekday.
INSTANTIATE_TEST_SUITE_P(All, CommandLines,
    ::testing::Values(Case { {}, Command::RunTray, {}, {} },
        Case { { "--data-dir", "/data" }, Command::RunTray, {}, "/data" },
        Case { { "--data-dir=-odd name" }, Command::RunTray, {}, "-odd name" },
        Case { { "--agenda" }, Command::PrintAgenda, {}, {} },
        Case { { "--agenda", "12/03/2004" }, Command::PrintAgenda, march12, {} },
        Case { { "--agenda=12032004" }, Command::PrintAgenda, march12, {} },
        Case { { "--agenda", " 12 march 2004 ", "--data-dir", "d" }, Command::PrintAgenda, march12, "d" },
        Case { { "--data-dir", "d", "--agenda", "Friday, 12 March 2004" }, Command::PrintAgenda, march12, "d" },
        Case { { "--agenda", "--data-dir", "d" }, Command::PrintAgenda, {}, "d" },
        Case { { "-h" }, Command::PrintHelp, {}, {} },
        Case { { "--help" }, Command::PrintHelp, {}, {} },
        Case { { "--version" }, Command::PrintVersion, {}, {} },
        Case { { "--export-ics" }, Command::ExportIcs, {}, {} },
        Case { { "--export-ics", "-" }, Command::ExportIcs, {}, {} },
        Case { { "--export-ics", "out.ics", "--data-dir", "d" }, Command::ExportIcs, {}, "d", "out.ics" },
        Case { { "--export-ics", "--data-dir", "d" }, Command::ExportIcs, {}, "d" },
        Case { { "--import-ics", "-" }, Command::ImportIcs, {}, {}, "-" },
        Case { { "--data-dir", "d", "--import-ics=-in.ics" }, Command::ImportIcs, {}, "d", "-in.ics" },
        Case { { "--undo", "--data-dir", "d" }, Command::Undo, {}, "d" }));

struct Mistake {
    std::vector<std::string_view> arguments;
    std::string mistake;
};

class Mistakes : public ::testing::TestWithParam<Mistake> {};

TEST_P(Mistakes, AreRefusedWithWhatIsWrong)
{
    const CommandLine line = ReadCommandLine(GetParam().arguments);
    EXPECT_EQ(line.command, Command::Refuse);
    EXPECT_EQ(line.mistake, GetParam().mistake);
}

// The cases fix the order of checks: an unknown option is reported even next to --help, and a date
// that does not exist, such as 31/02/2004, gets the same text as an unreadable one. --interval
// must lie from 1 to 1440 and goes only with --sync-setup, even alongside --sync.
INSTANTIATE_TEST_SUITE_P(All, Mistakes,
    ::testing::Values(Mistake { { "--bogus" }, "unknown option '--bogus'" },
        Mistake { { "-x" }, "unknown option '-x'" },
        Mistake { { "today" }, "unexpected argument 'today'" },
        Mistake { { "--agenda", "12/03/2004", "13/03/2004" }, "unexpected argument '13/03/2004'" },
        Mistake { { "--agenda", "31/02/2004" },
            "cannot read '31/02/2004' as a date (for example 12/03/2004 or '12 March 2004')" },
        Mistake { { "--agenda=" }, "cannot read '' as a date (for example 12/03/2004 or '12 March 2004')" },
        Mistake { { "--agenda", "--agenda" }, "option '--agenda' is given twice" },
        Mistake { { "--data-dir", "a", "--data-dir", "b" }, "option '--data-dir' is given twice" },
        Mistake { { "--data-dir" }, "option '--data-dir' needs a folder" },
        Mistake { { "--data-dir=" }, "option '--data-dir' needs a folder" },
        Mistake { { "--data-dir", "--agenda" }, "option '--data-dir' needs a folder" },
        Mistake { { "--version=2" }, "option '--version' takes no value" },
        Mistake { { "--help", "--agenda" }, "option '--help' cannot be combined with other arguments" },
        Mistake { { "--agenda", "--version" }, "option '--version' cannot be combined with other arguments" },
        Mistake { { "--help", "--bogus" }, "unknown option '--bogus'" },
        Mistake { { "--import-ics" }, "option '--import-ics' needs a file, or - for standard input" },
        Mistake { { "--import-ics", "--data-dir", "d" }, "option '--import-ics' needs a file, or - for standard input" },
        Mistake { { "--export-ics=" }, "option '--export-ics' needs a file's name" },
        Mistake { { "--export-ics", "a", "--export-ics" }, "option '--export-ics' is given twice" },
        Mistake { { "--export-ics", "--import-ics", "a" }, "options '--export-ics' and '--import-ics' cannot be combined" },
        Mistake { { "--agenda", "--export-ics" }, "option '--agenda' cannot be combined with '--export-ics'" },
        Mistake { { "--import-ics", "a", "b" }, "unexpected argument 'b'" },
        Mistake { { "--sync-setup" }, "option '--sync-setup' needs the address of a CalDAV server or calendar" },
        Mistake { { "--sync-setup", "u", "--sync-off" }, "options '--sync-setup' and '--sync-off' cannot be combined" },
        Mistake { { "--sync-off=now" }, "option '--sync-off' takes no value" },
        Mistake { { "--user", "me" }, "option '--user' goes only with '--sync-setup'" },
        Mistake { { "--sync-off", "--interval", "5" }, "option '--interval' goes only with '--sync-setup'" },
        Mistake { { "--sync-setup", "u", "--user", "a", "--user", "b" }, "option '--user' is given twice" },
        Mistake { { "--sync-setup", "u", "--password-command", "pass\nshow" },
            "option '--password-command' needs a command on one line" },
        Mistake { { "--sync-setup", "u", "--interval", "0" }, "option '--interval' needs a number of minutes from 1 to 1440" },
        Mistake { { "--sync-setup", "u", "--interval=1441" }, "option '--interval' needs a number of minutes from 1 to 1440" },
        Mistake { { "--sync-setup", "u", "--interval", "-5" }, "option '--interval' needs a number of minutes from 1 to 1440" },
        Mistake { { "--sync-setup", "u", "--agenda" }, "option '--sync-setup' cannot be combined with '--agenda'" },
        Mistake { { "--undo", "--undo" }, "option '--undo' is given twice" },
        Mistake { { "--undo=1" }, "option '--undo' takes no value" },
        Mistake { { "--undo", "--agenda" }, "option '--undo' cannot be combined with '--agenda'" },
        Mistake { { "--sync-off", "--undo" }, "option '--undo' cannot be combined with '--sync-off'" },
        Mistake { { "--sync", "--sync-off" }, "options '--sync' and '--sync-off' cannot be combined" },
        Mistake { { "--sync=now" }, "option '--sync' takes no value" },
        Mistake { { "--allow-mass-delete" }, "option '--allow-mass-delete' goes only with '--sync'" },
        Mistake { { "--sync", "--interval", "5" }, "option '--interval' goes only with '--sync-setup'" }));

// Covers the values that only --sync-setup and --sync carry.
TEST(SyncCommandLines, CarryTheirOptions)
{
    const CommandLine setup = ReadCommandLine({ "--sync-setup", "https://cal.example/", "--user", "me", "--calendar=Work",
        "--password-command", "pass show calendar", "--interval", "1440", "--data-dir", "d" });
    EXPECT_EQ(setup.mistake, "");
    EXPECT_EQ(setup.command, Command::SyncSetup);
    EXPECT_EQ(setup.syncUrl, "https://cal.example/");
    EXPECT_EQ(setup.syncUser, "me");
    EXPECT_EQ(setup.syncCalendar, "Work");
    EXPECT_EQ(setup.passwordCommand, "pass show calendar");
    EXPECT_EQ(setup.syncInterval, 1440);
    EXPECT_EQ(setup.dataFolder, "d");

    const CommandLine plain = ReadCommandLine({ "--sync-setup=http://127.0.0.1:5232/" });
    EXPECT_EQ(plain.command, Command::SyncSetup);
    // Without --interval the interval is 5 minutes, and the user and password command stay unset.
    EXPECT_EQ(plain.syncInterval, 5);
    EXPECT_FALSE(plain.syncUser);
    EXPECT_FALSE(plain.passwordCommand);
    EXPECT_EQ(ReadCommandLine({ "--data-dir", "d", "--sync-off" }).command, Command::SyncOff);
    const CommandLine sync = ReadCommandLine({ "--allow-mass-delete", "--sync" });
    EXPECT_EQ(sync.command, Command::Sync);
    EXPECT_TRUE(sync.allowMassDelete);
    // allowMassDelete is true only when --allow-mass-delete is given.
    EXPECT_FALSE(ReadCommandLine({ "--sync" }).allowMassDelete);
}

// The program name goes in front of the mistake, and a pointer to --help follows on a second line;
// both lines end in a newline.
TEST(MistakeText, NamesTheProgramAndPointsToTheHelp)
{
    EXPECT_EQ(MistakeText("unknown option '--bogus'"),
        "pebbleJOURNAL: unknown option '--bogus'\nTry 'pebbleJOURNAL --help' for more information.\n");
}

} // namespace
} // namespace pebble

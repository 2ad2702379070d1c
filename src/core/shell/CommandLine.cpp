/*
 * Reads the program's arguments into a CommandLine and holds the help, version and mistake texts.
 * ReadCommandLine goes through the arguments once. Each option stores its value or records that it
 * was seen, and the first mistake found returns a refusal at once. When the loop ends, the pieces
 * it recorded are checked against each other and one command is chosen. Options that belong only
 * to --sync-setup are found through a table of pointers to CommandLine's fields.
 */
#include "core/shell/CommandLine.h"

#include "core/common/DateReader.h"

#include <algorithm>
#include <iterator>

namespace pebble {

namespace {

// Wraps a name in single quotes for the refusal messages.
std::string Quoted(std::string_view text)
{
    return "'" + std::string(text) + "'";
}

// A line that holds only the refusal and its text; every other field keeps its default.
CommandLine Refused(std::string mistake)
{
    CommandLine line;
    line.command = Command::Refuse;
    line.mistake = std::move(mistake);
    return line;
}

// The options that only --sync-setup takes, and where each goes.
struct SyncSetupOption {
    // The option as typed, without any "=value".
    std::string_view name;
    // The CommandLine field that receives the option's value; it also tells whether the option was
    // given before.
    std::optional<std::string> CommandLine::*field;
    // Put into the refusal after "needs", as in "needs a user name on one line".
    const char* needs;
};

// Searched by name with ranges::find, so adding an entry here is enough for a new option that only
// --sync-setup takes.
constexpr SyncSetupOption SyncSetupOptions[] = {
    { "--user", &CommandLine::syncUser, "a user name" },
    { "--calendar", &CommandLine::syncCalendar, "a calendar's name" },
    { "--password-command", &CommandLine::passwordCommand, "a command" },
};

// Gives back the option name for each of the three sync commands, for use in messages; any other
// command reads as "--sync".
const char* SyncName(Command command)
{
    return command == Command::SyncSetup ? "--sync-setup" : command == Command::SyncOff ? "--sync-off" : "--sync";
}

// At most four digits, so stoi can neither throw nor overflow. Signs and spaces are refused, and
// "0005" reads as 5.
std::optional<int> ReadInterval(std::string_view text)
{
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const int minutes = std::stoi(std::string(text));
    if (minutes < 1 || minutes > LongestSyncInterval)
        return std::nullopt;
    return minutes;
}

} // namespace

// The first mistake ends the reading. Options that can only be judged together, such as --undo
// with --agenda, are checked after the loop, so "--agenda --undo" and "--undo --agenda" give the
// same message.
CommandLine ReadCommandLine(const std::vector<std::string_view>& arguments)
{
    CommandLine line;
    bool agenda = false;
    bool undo = false;
    std::optional<Command> ics;
    std::optional<std::string_view> alone;
    std::optional<Command> sync;
    std::optional<std::string_view> syncOption;
    bool intervalGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        std::string_view name = argument;
        std::optional<std::string_view> value;
        // Only an argument that starts with "--" is split at its first '='. "-h=x" stays whole and
        // is refused as unknown, and "--data-dir=" gives an empty value, which that option refuses
        // later.
        if (const std::size_t equals = argument.find('='); argument.starts_with("--") && equals != std::string_view::npos) {
            name = argument.substr(0, equals);
            value = argument.substr(equals + 1);
        }
        // The value in the next argument, unless that is an option: so
        // "--data-dir --agenda" lacks its folder rather than naming one
        // "--agenda". Such a name can still be given as --data-dir=-name.
        const auto takeNext = [&]() -> std::optional<std::string_view> {
            // Moving `i` forward here means the loop never reads the consumed argument as an
            // option of its own.
            if (i + 1 == arguments.size() || arguments[i + 1].starts_with('-'))
                return std::nullopt;
            return arguments[++i];
        };
        // A file's name, where "-" alone stands for the standard stream.
        const auto takeFile = [&]() -> std::optional<std::string_view> {
            // A lone "-" is taken as the file before takeNext, which would refuse anything that
            // starts with '-'.
            if (i + 1 < arguments.size() && arguments[i + 1] == "-")
                return arguments[++i];
            return takeNext();
        };

        // The date is optional. When none follows, agendaDay stays unset; a value that is given
        // but cannot be read is refused.
        if (name == "--agenda") {
            if (agenda)
                return Refused("option '--agenda' is given twice");
            agenda = true;
            if (!value)
                value = takeNext();
            if (value) {
                line.agendaDay = TryReadDate(*value);
                if (!line.agendaDay)
                    return Refused("cannot read " + Quoted(*value) + " as a date (for example 12/03/2004 or '12 March 2004')");
            }
        } else if (name == "--export-ics" || name == "--import-ics") {
            // The message tells a repeat of the same option apart from the two options being
            // mixed.
            if (ics)
                return Refused(*ics == (name == "--export-ics" ? Command::ExportIcs : Command::ImportIcs)
                        ? "option " + Quoted(name) + " is given twice"
                        : "options '--export-ics' and '--import-ics' cannot be combined");
            ics = name == "--export-ics" ? Command::ExportIcs : Command::ImportIcs;
            if (!value)
                value = takeFile();
            // "--export-ics=" names no file, which is different from leaving the file out.
            if (value && value->empty())
                return Refused("option " + Quoted(name) + " needs a file's name");
            if (*ics == Command::ImportIcs && !value)
                return Refused("option '--import-ics' needs a file, or - for standard input");
            // For an export, "-" leaves icsFile unset, just like giving no file at all; an import
            // keeps "-" as its file.
            if (value && !(*ics == Command::ExportIcs && *value == "-"))
                line.icsFile = std::string(*value);
        } else if (name == "--sync-setup" || name == "--sync-off" || name == "--sync") {
            const Command asked = name == "--sync-setup" ? Command::SyncSetup
                : name == "--sync-off"                   ? Command::SyncOff
                                                         : Command::Sync;
            if (sync)
                return Refused(*sync == asked ? "option " + Quoted(name) + " is given twice"
                                              : "options " + Quoted(SyncName(*sync)) + " and " + Quoted(name)
                            + " cannot be combined");
            sync = asked;
            // --sync and --sync-off take no value; an argument that follows them is read as an
            // argument of its own and, unless it is an option, refused as unexpected.
            if (asked != Command::SyncSetup) {
                if (value)
                    return Refused("option " + Quoted(name) + " takes no value");
                continue;
            }
            if (!value)
                value = takeNext();
            // takeNext refuses a next argument that starts with '-', so "--sync-setup --user x" is
            // refused as lacking its address.
            if (!value || value->empty())
                return Refused("option '--sync-setup' needs the address of a CalDAV server or calendar");
            line.syncUrl = std::string(*value);
        } else if (name == "--interval") {
            if (intervalGiven)
                return Refused("option '--interval' is given twice");
            intervalGiven = true;
            // Recorded only to be checked after the loop, where --interval without --sync-setup is
            // refused.
            syncOption = name;
            if (!value)
                value = takeNext();
            const std::optional<int> minutes = value ? ReadInterval(*value) : std::nullopt;
            if (!minutes)
                return Refused("option '--interval' needs a number of minutes from 1 to 1440");
            line.syncInterval = *minutes;
        } else if (const auto* option = std::ranges::find(SyncSetupOptions, name, &SyncSetupOption::name);
                   option != std::end(SyncSetupOptions)) {
            // The field being set already is what shows a second use, so no separate flag is
            // needed.
            if (line.*option->field)
                return Refused("option " + Quoted(name) + " is given twice");
            // When several such options are given, the last one is named if --sync-setup is
            // missing.
            syncOption = name;
            if (!value)
                value = takeNext();
            // A line end would split the settings file's line.
            if (!value || value->empty() || value->find_first_of("\r\n") != std::string_view::npos)
                return Refused("option " + Quoted(name) + " needs " + option->needs + " on one line");
            line.*option->field = std::string(*value);
        } else if (name == "--allow-mass-delete") {
            if (line.allowMassDelete)
                return Refused("option '--allow-mass-delete' is given twice");
            if (value)
                return Refused("option '--allow-mass-delete' takes no value");
            line.allowMassDelete = true;
        } else if (name == "--undo") {
            if (undo)
                return Refused("option '--undo' is given twice");
            if (value)
                return Refused("option '--undo' takes no value");
            undo = true;
        } else if (name == "--data-dir") {
            // A second --data-dir is refused even when it names the same folder.
            if (line.dataFolder)
                return Refused("option '--data-dir' is given twice");
            if (!value)
                value = takeNext();
            if (!value || value->empty())
                return Refused("option '--data-dir' needs a folder");
            line.dataFolder = std::string(*value);
        } else if (name == "-h" || name == "--help" || name == "--version") {
            if (value)
                return Refused("option " + Quoted(name) + " takes no value");
            // Remembered but not yet acted on: whether it stands alone can only be known once all
            // arguments are counted.
            alone = name;
        } else if (argument.starts_with('-')) {
            // The message quotes the whole argument, "=value" included.
            return Refused("unknown option " + Quoted(argument));
        } else {
            // No positional arguments are taken; a value that follows an option is consumed by
            // that option before the loop reaches it.
            return Refused("unexpected argument " + Quoted(argument));
        }
    }

    // These checks run in a fixed order, and the first that fails decides the message; for example
    // "--allow-mass-delete --sync-setup x" is refused for the --allow-mass-delete.
    if (line.allowMassDelete && sync != Command::Sync)
        return Refused("option '--allow-mass-delete' goes only with '--sync'");
    if (syncOption && sync != Command::SyncSetup)
        return Refused("option " + Quoted(*syncOption) + " goes only with '--sync-setup'");
    if (alone) {
        // Any second argument, even --data-dir or a repeat of the same option, makes the refusal;
        // so "--help --help" is refused here and not as given twice.
        if (arguments.size() > 1)
            return Refused("option " + Quoted(*alone) + " cannot be combined with other arguments");
        line.command = *alone == "--version" ? Command::PrintVersion : Command::PrintHelp;
    } else if (undo && (agenda || ics || sync)) {
        return Refused("option '--undo' cannot be combined with "
            + Quoted(agenda                      ? "--agenda"
                    : sync                       ? SyncName(*sync)
                    : *ics == Command::ExportIcs ? "--export-ics"
                                                 : "--import-ics"));
    } else if (undo) {
        line.command = Command::Undo;
    } else if (agenda && ics) {
        return Refused("option '--agenda' cannot be combined with " + Quoted(*ics == Command::ExportIcs ? "--export-ics" : "--import-ics"));
    } else if (sync && (agenda || ics)) {
        return Refused("option " + Quoted(SyncName(*sync))
            + " cannot be combined with " + (agenda ? "'--agenda'" : *ics == Command::ExportIcs ? "'--export-ics'" : "'--import-ics'"));
    } else if (sync) {
        line.command = *sync;
    } else if (agenda) {
        line.command = Command::PrintAgenda;
    } else if (ics) {
        line.command = *ics;
    }
    // With no command option at all, command keeps CommandLine's default and the data folder, if
    // one was given, is kept.
    return line;
}

// One string literal; its lines end in LF, and it ends in one too.
std::string HelpText()
{
    return "Usage: pebbleJOURNAL [--data-dir DIR]\n"
           "       pebbleJOURNAL --agenda [DATE] [--data-dir DIR]\n"
           "       pebbleJOURNAL --export-ics [FILE] [--data-dir DIR]\n"
           "       pebbleJOURNAL --import-ics FILE [--data-dir DIR]\n"
           "       pebbleJOURNAL --sync-setup URL [--user NAME] [--calendar NAME]\n"
           "                     [--password-command CMD] [--interval MINUTES]\n"
           "                     [--data-dir DIR]\n"
           "       pebbleJOURNAL --sync [--allow-mass-delete] [--data-dir DIR]\n"
           "       pebbleJOURNAL --sync-off [--data-dir DIR]\n"
           "       pebbleJOURNAL --undo [--data-dir DIR]\n"
           "       pebbleJOURNAL --help | --version\n"
           "\n"
           "A calendar and reminder program that lives in the desktop's notification area.\n"
           "Without options it starts there; it keeps its appointments in Appointments.txt\n"
           "and its settings in Options.txt, in the program's own folder.\n"
           "\n"
           "  --agenda [DATE]   print the appointments of DATE (today when none is given),\n"
           "                    one \"hh:mm Description @ Place\" line each in start order,\n"
           "                    as the \"Today's Appointments\" notification shows them, and\n"
           "                    exit. DATE reads as 12/03/2004, 12032004, \"12 March 2004\"\n"
           "                    or \"Friday, 12 March 2004\". Needs no desktop, never writes\n"
           "                    a file, and works while the program runs.\n"
           "  --export-ics [FILE]\n"
           "                    write every appointment as iCalendar to FILE, or to the\n"
           "                    standard output without FILE or with -, and exit. Only\n"
           "                    reads the data files.\n"
           "  --import-ics FILE add the events of the iCalendar FILE (- for the standard\n"
           "                    input) to the appointments and exit; every event left out\n"
           "                    or changed is named on the error output.\n"
           "  --sync-setup URL  set up sync of the appointments with a CalDAV calendar,\n"
           "                    checking that it can be read and written. URL is the\n"
           "                    calendar's address or its server's (https; plain http only\n"
           "                    to this machine). --user NAME logs in as NAME, whose\n"
           "                    password is asked once and kept in the desktop's Secret\n"
           "                    Service, or is the first line that --password-command CMD\n"
           "                    prints (such as \"pass show calendar\"). --calendar NAME\n"
           "                    picks one of the account's calendars by its name; without\n"
           "                    it the only one is taken, or they are listed (status 2).\n"
           "                    --interval MINUTES (1 to 1440, 5 when not given): how often\n"
           "                    the tray program is to sync. The password is never kept\n"
           "                    in the data folder.\n"
           "  --sync            sync once both ways with the calendar set up and print\n"
           "                    \"sync: N sent, N received, N changed, N conflicts\" (new\n"
           "                    here, new there, changed or deleted on either side) and a\n"
           "                    line for each appointment changed on both sides, whose\n"
           "                    two versions are both kept. A sync that would delete more\n"
           "                    than a fifth of either side (and more than five) stops\n"
           "                    before it changes anything; --allow-mass-delete lets it\n"
           "                    go on. Works while the program runs.\n"
           "  --sync-off        sync no longer: the settings and the sync state are\n"
           "                    forgotten, the appointments stay.\n"
           "  --undo            take back the most recent change (an addition, a change, a\n"
           "                    deletion, a restore or an import), print what it was and\n"
           "                    exit; works while the program runs.\n"
           "  --data-dir DIR    keep the data files in DIR instead of the program's folder\n"
           "  -h, --help        print this help and exit\n"
           "  --version         print the version and exit\n"
           "\n"
           "Exit status: 0 when all went well; 1 when a data file could not be read whole\n"
           "(the agenda then shows what could be read, as the program itself would), an\n"
           "appointment or event was left out, a file could not be read or written, the\n"
           "CalDAV server could not be reached, refused the login or is none, a sync could\n"
           "not finish or was stopped before deleting (the next sync takes up again), or the\n"
           "program could not start; 2 for a command line it cannot follow, and for\n"
           "--sync-setup on an account of several calendars when none was chosen.\n";
}

std::string VersionText()
{
    // PEBBLE_VERSION has to be a string literal, since it is joined to the text around it at
    // compile time.
    return "pebbleJOURNAL " PEBBLE_VERSION "\n";
}

std::string MistakeText(std::string_view mistake)
{
    // The same prefix that AgendaCommand puts before each problem, followed by a pointer to
    // --help.
    return "pebbleJOURNAL: " + std::string(mistake) + "\nTry 'pebbleJOURNAL --help' for more information.\n";
}

} // namespace pebble

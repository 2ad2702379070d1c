/*
 * Runs the two commands that change the sync setup: setting up sync with one calendar, and turning
 * sync off. Setup reads the address, gets a password through PasswordFor, logs in and lists the
 * calendars, then picks one. It proves the calendar can be read and written with a throwaway
 * event, and only after that does it store a typed password and write the sync settings. The
 * Secret Service key is the scheme and authority that ServerOf gives. Every failure returns a
 * CommandOutput with one "pebbleJOURNAL:" line on the error output and a status of 1 or 2.
 */
#include "caldav/SyncCommands.h"

#include <algorithm>
#include <memory>
#include <random>

#include "caldav/CalDavClient.h"
#include "caldav/DavError.h"
#include "caldav/PasswordSource.h"
#include "core/common/Error.h"
#include "core/sync/SyncSettings.h"

namespace pebble {

namespace {

std::string ServerOf(const DavUrl& url)
{
    return url.scheme + "://" + url.authority;
}

// Gives the value of one hex digit in either case, or -1. OR-ing with 0x20 lowers an ASCII
// capital, so 'B' and 'b' both give 11.
int HexValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if ((digit | 0x20) >= 'a' && (digit | 0x20) <= 'f')
        return (digit | 0x20) - 'a' + 10;
    return -1;
}

// The last part of a collection's path, percent-decoded: the name a user
// sees in the address.
std::string LastPart(std::string_view path)
{
    // Trailing slashes are dropped first, so "/cal/home/" names "home". With no slash left,
    // rfind's npos plus one is zero, and the whole text stays.
    while (path.ends_with('/'))
        path.remove_suffix(1);
    path = path.substr(path.rfind('/') + 1);
    std::string decoded;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Only a '%' followed by two hex digits is decoded: "My%20Cal" gives "My Cal", while a
        // lone "%" or "%zz" stays as written.
        if (path[i] == '%' && i + 2 < path.size() && HexValue(path[i + 1]) >= 0 && HexValue(path[i + 2]) >= 0) {
            decoded += static_cast<char>(HexValue(path[i + 1]) * 16 + HexValue(path[i + 2]));
            i += 2;
        } else {
            decoded += path[i];
        }
    }
    return decoded;
}

std::string Listed(const std::vector<CalendarCollection>& calendars)
{
    std::string list;
    for (const CalendarCollection& calendar : calendars)
        list += LastPart(calendar.url.path) + '\t' + calendar.displayName + '\t' + calendar.url.Text() + '\n';
    return list;
}

std::string ShownName(const CalendarCollection& calendar)
{
    // Falls back to the decoded path name when the server gives no display name.
    return "\"" + (calendar.displayName.empty() ? LastPart(calendar.url.path) : calendar.displayName) + "\"";
}

// A small event under a fresh name, written and removed again: the
// calendar takes the program's writes.
void CheckReadAndWrite(CalDavClient& client, const CalendarCollection& calendar)
{
    // Listing first checks reading, using the same request kind the sync uses: a sync-collection
    // report when the calendar offers one, the etag listing otherwise. A DavError from any step
    // goes to the caller.
    if (calendar.offersSyncCollection)
        client.ChangesSince(calendar.url, {});
    else
        client.ListEtags(calendar.url);
    std::random_device random;
    // Two random numbers make a name unlikely to meet an existing event.
    const std::string name = "pebbleJOURNAL-check-" + std::to_string(random()) + std::to_string(random());
    const std::string body = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//pebbleJOURNAL//pebbleJOURNAL " PEBBLE_VERSION
                             "//EN\r\nBEGIN:VEVENT\r\nUID:"
        + name + "\r\nDTSTAMP:20000101T000000Z\r\nDTSTART:20000101T000000Z\r\nSUMMARY:pebbleJOURNAL checks it may write here"
                 "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    const std::string href = calendar.url.path + (calendar.url.path.ends_with('/') ? "" : "/") + name + ".ics";
    std::string etag = client.Put(calendar.url, href, body, std::nullopt);
    // When the Put answer carries no etag, the event is fetched back to learn one. If that fetch
    // finds nothing, the removal goes ahead with an empty etag.
    if (etag.empty()) {
        const std::vector<CalendarItem> stored = client.Fetch(calendar.url, { href });
        etag = stored.empty() ? std::string() : stored.front().etag;
    }
    client.Remove(calendar.url, href, etag);
}

struct Login {
    // Empty when the command line names no user.
    std::string password;
    // Asked on the terminal now, to be kept in the Secret Service.
    bool asked = false;
};

// Sources in order: no user gives an empty Login; a password command, when given, is the only
// source; otherwise the Secret Service, unless its password was just refused; last, the terminal.
// With keptOneRefused set, the second try goes straight to the terminal.
std::optional<Login> PasswordFor(const CommandLine& line, const DavUrl& url, bool keptOneRefused, std::string& why)
{
    const std::string user = line.syncUser.value_or("");
    if (user.empty())
        return Login {};
    if (line.passwordCommand) {
        std::optional<std::string> password = PasswordFromCommand(*line.passwordCommand, why);
        if (!password)
            return std::nullopt;
        return Login { std::move(*password), false };
    }
    std::string notKept;
    if (!keptOneRefused)
        if (std::optional<std::string> kept = PasswordFromSecretService(ServerOf(url), user, notKept))
            return Login { std::move(*kept), false };
    std::optional<std::string> typed = PasswordFromTerminal("Password for " + user + " at " + url.authority + ": ");
    if (!typed) {
        why = "the password of " + user + " is needed: run this in a terminal, or give --password-command";
        return std::nullopt;
    }
    return Login { std::move(*typed), true };
}

} // namespace

CommandOutput SyncSetupCommand(const std::filesystem::path& folder, const CommandLine& line)
{
    CommandOutput output;
    // Each failure appends one line and returns a copy of the output so far, so a calendar list
    // already put on the standard output is kept.
    const auto fail = [&output](int status, const std::string& why) {
        output.errorOutput += "pebbleJOURNAL: " + why + '\n';
        output.status = status;
        return output;
    };
    const std::optional<DavUrl> url = ReadDavUrl(line.syncUrl);
    if (!url)
        return fail(2, "cannot read '" + line.syncUrl + "' as an https or http address");
    const std::string user = line.syncUser.value_or("");
    // Before the password is asked for, so that none is typed in vain.
    if (!user.empty() && !MayCarryPassword(*url))
        return fail(1, InsecureLine(*url));

    std::vector<CalendarCollection> calendars;
    std::optional<Login> login;
    std::unique_ptr<CalDavClient> client;
    // At most two rounds. The second runs only after a kept Secret Service password was refused,
    // and it asks on the terminal; any failure in that round ends the command.
    for (bool keptOneRefused = false;;) {
        std::string why;
        login = PasswordFor(line, *url, keptOneRefused, why);
        if (!login)
            return fail(1, why);
        try {
            client = std::make_unique<CalDavClient>(user, login->password);
            calendars = client->FindCalendars(*url);
            break;
        } catch (const DavError& error) {
            // A password kept from an earlier setup that no longer works is asked for again.
            const bool fromSecretService = !user.empty() && !line.passwordCommand && !login->asked;
            if (error.Failure() != DavFailure::LoginRefused || !fromSecretService || keptOneRefused)
                return fail(1, error.Line());
            keptOneRefused = true;
        }
    }

    const CalendarCollection* chosen = nullptr;
    // A name matches either the display name or the decoded last path part. The first match in the
    // server's order wins.
    if (line.syncCalendar) {
        const auto named = std::ranges::find_if(calendars, [&](const CalendarCollection& calendar) {
            return calendar.displayName == *line.syncCalendar || LastPart(calendar.url.path) == *line.syncCalendar;
        });
        chosen = named != calendars.end() ? &*named : nullptr;
        if (chosen == nullptr) {
            output.standardOutput = Listed(calendars);
            return fail(2, "no calendar at " + url->Text() + " is named '" + *line.syncCalendar + "'");
        }
    } else if (calendars.empty()) {
        return fail(1, "there is no calendar for events at " + url->Text());
    } else if (calendars.size() > 1) {
        output.standardOutput = Listed(calendars);
        return fail(2, "there are " + std::to_string(calendars.size()) + " calendars at " + url->Text()
                + "; choose one with --calendar NAME");
    } else {
        chosen = &calendars.front();
    }

    try {
        // Done before anything is stored, so a calendar that refuses the check leaves neither a
        // kept password nor settings.
        CheckReadAndWrite(*client, *chosen);
    } catch (const DavError& error) {
        return fail(1, "cannot use the calendar " + ShownName(*chosen) + ": " + error.Line());
    }
    // Only a password typed now is stored. One from the Secret Service is already there, and a
    // command's password is never stored. The key uses the chosen calendar's server.
    if (login->asked) {
        std::string why;
        if (!KeepInSecretService(ServerOf(chosen->url), user, login->password, why))
            return fail(1, "cannot keep the password in the desktop's Secret Service (" + why
                    + "); give --password-command instead");
    }

    SyncSettings settings;
    settings.calendarUrl = chosen->url.Text();
    settings.user = user;
    settings.passwordCommand = line.passwordCommand.value_or("");
    settings.intervalMinutes = line.syncInterval;
    // Loaded before saving, so the old calendar address can be compared with the new one.
    const std::optional<SyncSettings> before = LoadSyncSettings(folder);
    try {
        // What was synced with another calendar says nothing of this one.
        if (!before || before->calendarUrl != settings.calendarUrl)
            for (const char* file : { SyncStateFileName, SyncJournalFileName })
                std::filesystem::remove(folder / file);
        // std::filesystem::remove without an error code throws only on a real failure; a missing
        // file just returns false.
        SaveSyncSettings(folder, settings);
    } catch (const Error& error) {
        return fail(1, std::string("cannot write ") + SyncSettingsFileName + ": " + error.Description());
    } catch (const std::filesystem::filesystem_error& error) {
        return fail(1, "cannot remove " + error.path1().filename().string() + ": " + error.code().message());
    }
    // For an interval of 1 this reads "every 1 minute."; any other number takes "minutes".
    output.standardOutput = "Set up sync with the calendar " + ShownName(*chosen) + " at " + settings.calendarUrl + ", every "
        + std::to_string(settings.intervalMinutes) + (settings.intervalMinutes == 1 ? " minute" : " minutes") + ".\n";
    return output;
}

CommandOutput SyncOffCommand(const std::filesystem::path& folder)
{
    CommandOutput output;
    // Read before the files go, so the address and user are still known for the message and the
    // Secret Service.
    const std::optional<SyncSettings> settings = LoadSyncSettings(folder);
    std::error_code error;
    // Checked before removal. It tells a settings file that existed but could not be loaded apart
    // from no file at all.
    const bool wasSetUp = std::filesystem::exists(folder / SyncSettingsFileName, error);
    for (const char* file : { SyncSettingsFileName, SyncStateFileName, SyncJournalFileName }) {
        // remove returns false with no error for a missing file, so only a real failure stops the
        // loop. Files removed before that failure stay removed.
        if (!std::filesystem::remove(folder / file, error) && error) {
            output.errorOutput += "pebbleJOURNAL: cannot remove " + std::string(file) + ": " + error.message() + '\n';
            output.status = 1;
            return output;
        }
    }
    // A password is kept only when a user is set and no command gives it, which matches what setup
    // stores.
    if (settings && !settings->user.empty() && settings->passwordCommand.empty())
        if (const std::optional<DavUrl> url = ReadDavUrl(settings->calendarUrl))
            ForgetInSecretService(ServerOf(*url), settings->user);
    // The three messages are: settings loaded, a settings file that existed but did not load, and
    // no settings file.
    output.standardOutput = settings ? "Sync with " + settings->calendarUrl + " is off; the appointments stay.\n"
        : wasSetUp                   ? "Sync is off; the appointments stay.\n"
                                     : "Sync was not set up.\n";
    return output;
}

} // namespace pebble

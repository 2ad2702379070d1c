/*
 * Runs one sync. It loads the settings, the password, the appointments, the journal and the saved
 * sync state, then lists the server's calendar and plans the steps. It counts the steps for the
 * summary, then hands them to RunSync with the appointments as the local side and the CalDAV
 * calendar as the remote side. The sync state is saved only after the appointments flush, and its
 * token moves on only when no step is left for later. Problems become lines on the error output,
 * and status 1 means the sync stopped or the local side left messages.
 */
#include <optional>

#include "caldav/CalDavRemote.h"
#include "caldav/DavError.h"
#include "caldav/PasswordSource.h"
#include "caldav/SyncCommands.h"
#include "core/common/Error.h"
#include "core/ical/EventName.h"
#include "core/shell/ErrorLines.h"
#include "core/store/DataFileNames.h"
#include "core/sync/AppointmentItems.h"
#include "core/sync/SyncSettings.h"
#include "core/sync/SyncStateFile.h"

namespace pebble {

namespace {

// Joins a count and a word: Counted(3, "sent") is "3 sent".
std::string Counted(std::size_t count, const std::string& what)
{
    return std::to_string(count) + " " + what;
}

// The appointment an item stands for, as a user finds it: its text and day.
std::string ItemName(const LocalItem& item)
{
    // An item that yields no appointment is named by its identity in quotes.
    const std::vector<Appointment> appointments = ItemAppointments(item.content);
    if (appointments.empty())
        return "\"" + item.identity + "\"";
    return EventName(appointments.front().Description, appointments.front().StartDateAndTime);
}

} // namespace

CommandOutput SyncRunCommand(const std::filesystem::path& folder, bool allowMassDelete, Date now, Date utcNow)
{
    CommandOutput output;
    // say only adds a line; fail also sets status 1 and returns a copy of the output.
    const auto say = [&output](const std::string& line) { output.errorOutput += "pebbleJOURNAL: " + line + '\n'; };
    const auto fail = [&](const std::string& why) {
        say(why);
        output.status = 1;
        return output;
    };
    const std::optional<SyncSettings> settings = LoadSyncSettings(folder);
    if (!settings)
        return fail("sync is not set up here: run --sync-setup first");
    const std::optional<DavUrl> url = ReadDavUrl(settings->calendarUrl);
    if (!url)
        return fail(std::string("cannot read the calendar's address in ") + SyncSettingsFileName);
    std::string password;
    if (!settings->user.empty()) {
        std::string why;
        // A password command from setup comes first. Otherwise the password comes from the Secret
        // Service, keyed by the scheme and authority of the saved calendar address.
        std::optional<std::string> found = !settings->passwordCommand.empty()
            ? PasswordFromCommand(settings->passwordCommand, why)
            : PasswordFromSecretService(url->scheme + "://" + url->authority, settings->user, why);
        if (!found)
            return fail("no password for " + settings->user + ": " + why);
        password = std::move(*found);
    }

    ErrorLines boxes;
    DataFiles files(folder, boxes);
    JournalState state;
    files.LoadAppointments(state);
    // A table that holds only part of the file would look like deletions.
    if (state.Unread.fileUnreadable || !state.Unread.lines.empty())
        return fail((boxes.lines.empty() ? std::string(AppointmentsFileName) + " cannot be read whole" : boxes.lines.front())
            + "; nothing is synced");
    ChosenIdentities chosen;
    JournalFile journal(folder, chosen.Source());
    journal.Loaded(state, now);
    LoadedSyncState loaded = LoadSyncState(folder);
    // Not fatal: the sync goes on with whatever state LoadSyncState returned.
    if (loaded.unreadable)
        say(std::string(SyncStateFileName) + " cannot be read: this sync keeps both versions of what differs");

    std::vector<std::string> readMessages;
    std::optional<AppointmentsSide> side;
    const ItemFormat format {
        [&](const std::string& body) -> std::optional<LocalItem> {
            std::optional<ReceivedEvent> event = ReadEventBody(body, now);
            if (!event)
                return std::nullopt;
            readMessages.insert(readMessages.end(), event->messages.begin(), event->messages.end());
            return LocalItem { event->uid, ItemContent(event->appointments) };
        },
        [&](const LocalItem& item, const std::string* serverBody) {
            return EventBody(EventOfItem(item, state, journal.Journal(), side->Items()), serverBody, utcNow);
        },
    };
    // Used for failures that come after work may have begun. It first flushes the appointments
    // when the local side exists, and reports a failed save as a line of its own.
    const auto stopped = [&](const std::string& why) {
        // What was done is kept, and its steps journaled: the next sync takes up from there.
        if (side && !side->Flush())
            say("the appointments could not be saved: "
                + (boxes.lines.empty() ? std::string("unknown error") : boxes.lines.back()));
        return fail("sync: " + why + "; the next sync takes up again");
    };
    try {
        CalDavClient client(settings->user, password);
        const std::vector<CalendarCollection> calendars = client.FindCalendars(*url);
        if (calendars.empty())
            return fail("there is no calendar for events at " + url->Text());
        // Only the first calendar found at the saved address is synced.
        const CalendarCollection& calendar = calendars.front();
        const RemoteListing listing = ListRemote(client, calendar, loaded.state, format);
        for (const std::string& message : readMessages)
            say(message);
        FileSyncJournal lines(folder);
        side.emplace(files, journal, state, chosen, lines, now);
        // A copy, so the plan and RunSync see the items as they were before any step changes the
        // side.
        const std::vector<LocalItem> local = side->Items().items;
        const SyncPlan plan = PlanSync(loaded.state, local, listing.items);
        // The brake is checked on the plan, before any change, unless mass deletion is allowed.
        // The message reads, for example, "stopped before deleting 3 of 10 appointments here and 0
        // of 12 events on the server".
        if (!allowMassDelete && BrakeHolds(plan))
            return fail("sync: stopped before deleting " + Counted(plan.deletesHere, "of ") + std::to_string(plan.localCount)
                + " appointments here and " + Counted(plan.deletesThere, "of ") + std::to_string(plan.remoteCount)
                + " events on the server; nothing was changed. If that is meant, run --sync --allow-mass-delete");
        std::size_t sentNew = 0;
        std::size_t receivedNew = 0;
        std::size_t changed = 0;
        // Maps by identity to tell new items from changed ones; emplace keeps the first of any
        // duplicate identities.
        std::map<std::string, const LocalItem*> locals;
        for (const LocalItem& item : local)
            locals.emplace(item.identity, &item);
        std::map<std::string, const RemoteItem*> remotes;
        for (const RemoteItem& item : listing.items)
            remotes.emplace(item.identity, &item);
        std::vector<std::string> conflicts;
        for (const SyncStep& step : plan.steps) {
            const bool here = locals.contains(step.identity);
            const bool there = remotes.contains(step.identity);
            switch (step.action) {
            // Sending an item the server already has counts as changed; one it lacks counts as
            // sent. Receive mirrors this with the local items.
            case SyncAction::Send:
                (there ? changed : sentNew) += 1;
                break;
            case SyncAction::Receive:
                (here ? changed : receivedNew) += 1;
                break;
            case SyncAction::DeleteHere:
            case SyncAction::DeleteThere:
                ++changed;
                break;
            case SyncAction::Conflict:
                // at throws if the identity is not among the local items, so a conflict step must
                // name a local item.
                conflicts.push_back("sync: " + ItemName(*locals.at(step.identity))
                    + " was changed here and on the server: both versions are kept on both sides");
                break;
            case SyncAction::Nothing:
                break;
            }
        }
        CalDavRemoteSide remote(client, calendar, format);
        const SyncOutcome outcome = RunSync(loaded.state, local, listing.items, *side, remote, *side, allowMassDelete);
        // A failed flush returns before SaveSyncState, so the next sync plans from the old state
        // and token.
        if (!side->Flush())
            return fail("the appointments could not be saved: "
                + (boxes.lines.empty() ? std::string("unknown error") : boxes.lines.back()) + "; the next sync takes up again");
        for (const std::string& message : side->Messages())
            say(message);
        // A step left for later is listed again only from the token before it.
        if (outcome.leftForLater == 0)
            loaded.state.syncToken = listing.syncToken;
        SaveSyncState(folder, loaded.state);
        output.standardOutput = "sync: " + Counted(sentNew, "sent") + ", " + Counted(receivedNew, "received") + ", "
            + Counted(changed, "changed") + ", " + Counted(conflicts.size(), conflicts.size() == 1 ? "conflict" : "conflicts")
            + "\n";
        for (const std::string& conflict : conflicts)
            output.standardOutput += conflict + "\n";
        if (outcome.leftForLater > 0)
            output.standardOutput += "sync: " + Counted(outcome.leftForLater, outcome.leftForLater == 1 ? "item waits" : "items wait")
                + " for the next sync\n";
        // Messages from the local side make the status 1 even when every step ran.
        output.status = side->Messages().empty() ? 0 : 1;
        return output;
    } catch (const DavError& error) {
        return stopped(error.Line());
    } catch (const SyncLocalFailed&) {
        return fail("the appointments could not be saved: "
            + (boxes.lines.empty() ? std::string("unknown error") : boxes.lines.back()) + "; the next sync takes up again");
    } catch (const Error& error) {
        return stopped("cannot write the sync state: " + error.Description());
    }
}

} // namespace pebble

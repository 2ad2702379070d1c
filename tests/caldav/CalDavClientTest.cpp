/*
 * Exercises the CalDAV client and the sync engine against a live Radicale server, whose address,
 * user, password and data folder come from environment variables. Each test makes calendars of its
 * own with a raw MKCALENDAR through the transport, then drives the client through calendar
 * discovery, writes conditional on etags, change listing by sync token and the sorting of failures
 * into kinds. The engine tests pair a map-backed local side with CalDavRemoteSide over the same
 * client, both reading and writing items through SummaryFormat. FailureOf turns a thrown DavError
 * into its kind, so each test compares kinds and never message text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "caldav/CalDavClient.h"
#include "caldav/CalDavRemote.h"
#include "caldav/DavError.h"
#include "support/LocalItems.h"

// Run by tests/support/with_radicale.sh, which starts the server and names it
// in the environment.

namespace pebble {
namespace {

std::string Environment(const char* name)
{
    // An unset variable reads as the empty string, which lets SetUp test for it with empty().
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

DavUrl Server()
{
    // RADICALE_URL is parsed again on every call; tests resolve paths against this server root.
    return *ReadDavUrl(Environment("RADICALE_URL"));
}

std::string Event(const std::string& uid, const std::string& summary)
{
    // Only UID and SUMMARY vary; every line ends in CRLF, and SummaryFormat below reads exactly
    // these two fields back.
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//pebbleJOURNAL tests//EN\r\nBEGIN:VEVENT\r\nUID:" + uid
        + "\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:20260312T093000\r\nSUMMARY:" + summary
        + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

DavFailure FailureOf(const std::function<void()>& request)
{
    try {
        // Each request given here is expected to throw; its DavError message must also be a single
        // line, with no newline anywhere in it.
        request();
    } catch (const DavError& error) {
        EXPECT_EQ(error.Line().find('\n'), std::string::npos) << error.Line();
        return error.Failure();
    }
    // When nothing throws, the test is already marked failed, and Refused is returned only so that
    // the caller's comparison has a value.
    ADD_FAILURE() << "the request succeeded";
    return DavFailure::Refused;
}

class RadicaleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp ends the test before its body runs, so no request goes to an empty
        // address.
        ASSERT_FALSE(Environment("RADICALE_URL").empty()) << "run through with_radicale.sh";
    }

    // A fresh calendar of the test's own, made as a phone would, for events
    // or for another kind of component.
    DavUrl MakeCalendar(const std::string& name, const std::string& displayName, const std::string& component = "VEVENT")
    {
        // The calendar sits directly under the user's home, as /user/name/.
        DavUrl url = Server().Resolve("/" + Environment("RADICALE_USER") + "/" + name + "/");
        // The body sets the display name and the single component kind the calendar takes; "VTODO"
        // makes a task list.
        const HttpReply reply = transport.Send({ "MKCALENDAR", url, { "Content-Type: application/xml" },
            "<?xml version=\"1.0\"?><C:mkcalendar xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\">"
            "<D:set><D:prop><D:displayname>"
                + displayName + "</D:displayname><C:supported-calendar-component-set><C:comp name=\"" + component
                + "\"/></C:supported-calendar-component-set></D:prop></D:set></C:mkcalendar>" });
        // EXPECT rather than ASSERT, so the URL is still returned and the test's later checks show
        // what went wrong.
        EXPECT_EQ(reply.status, 201) << reply.body;
        return url;
    }

    // The raw transport sends requests as the phone would, around the client; both use the same
    // credentials.
    HttpTransport transport { Environment("RADICALE_USER"), Environment("RADICALE_PASSWORD") };
    CalDavClient client { Environment("RADICALE_USER"), Environment("RADICALE_PASSWORD") };
};

TEST_F(RadicaleTest, FindsTheCalendarsFromTheServerTheUserOrOneCalendar)
{
    const DavUrl work = MakeCalendar("discovery-work", "Work");
    MakeCalendar("discovery-home", "Home");
    // A list of tasks is a calendar too, but holds no appointments.
    MakeCalendar("discovery-tasks", "Tasks", "VTODO");

    // Discovery from the server root; the paths written out below presume that RADICALE_USER is
    // phone-owner.
    const std::vector<CalendarCollection> found = client.FindCalendars(Server());
    std::map<std::string, std::string> names;
    for (const CalendarCollection& calendar : found)
        names[calendar.url.path] = calendar.displayName;
    EXPECT_EQ(names["/phone-owner/discovery-work/"], "Work");
    EXPECT_EQ(names["/phone-owner/discovery-home/"], "Home");
    // Only calendars that take VEVENT are offered, so the task list is absent.
    EXPECT_FALSE(names.contains("/phone-owner/discovery-tasks/"));
    for (const CalendarCollection& calendar : found)
        EXPECT_TRUE(calendar.offersSyncCollection) << calendar.url.Text();

    // A calendar's own URL yields just that calendar, its URL and name unchanged.
    const std::vector<CalendarCollection> asIs = client.FindCalendars(work);
    ASSERT_EQ(asIs.size(), 1u);
    EXPECT_EQ(asIs[0].url.Text(), work.Text());
    EXPECT_EQ(asIs[0].displayName, "Work");

    // The home finds as many calendars as the root does, calendars made by other tests included.
    EXPECT_EQ(client.FindCalendars(Server().Resolve("/phone-owner/")).size(), found.size());
}

TEST_F(RadicaleTest, WritesOnlyOnTheConditionsGiven)
{
    const DavUrl calendar = MakeCalendar("conditional", "Conditional");
    const std::string href = calendar.path + "a.ics";
    // With no etag given, a Put only creates; it returns the new etag.
    const std::string first = client.Put(calendar, href, Event("a", "First"), std::nullopt);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(FailureOf([&] { client.Put(calendar, href, Event("a", "Again"), std::nullopt); }), DavFailure::Changed)
        << "a name taken already is not written over";

    // With the current etag the write succeeds and yields a different etag; the old etag then
    // refuses both a write and a removal.
    const std::string second = client.Put(calendar, href, Event("a", "Second"), first);
    EXPECT_NE(second, first);
    EXPECT_EQ(FailureOf([&] { client.Put(calendar, href, Event("a", "Late"), first); }), DavFailure::Changed);
    EXPECT_EQ(FailureOf([&] { client.Remove(calendar, href, first); }), DavFailure::Changed);

    // Fetch returns the server's current etag and body for each href asked for.
    const std::vector<CalendarItem> items = client.Fetch(calendar, { href });
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].etag, second);
    EXPECT_NE(items[0].body.find("SUMMARY:Second"), std::string::npos) << items[0].body;

    client.Remove(calendar, href, second);
    EXPECT_TRUE(client.ListEtags(calendar).empty());
    // A removed href fetches as nothing, not as a failure.
    EXPECT_TRUE(client.Fetch(calendar, { href }).empty());
}

TEST_F(RadicaleTest, ListsChangesSinceATokenAndEverythingForAStaleOne)
{
    const DavUrl calendar = MakeCalendar("changes", "Changes");
    const std::string kept = client.Put(calendar, calendar.path + "kept.ics", Event("kept", "Kept"), std::nullopt);
    const std::string changed = client.Put(calendar, calendar.path + "changed.ics", Event("changed", "Before"), std::nullopt);
    const std::string gone = client.Put(calendar, calendar.path + "gone.ics", Event("gone", "Gone"), std::nullopt);

    // An empty token asks for everything: whole is set and changed equals the full etag listing,
    // three items here.
    const CollectionChanges all = client.ChangesSince(calendar, {});
    EXPECT_TRUE(all.whole);
    EXPECT_EQ(all.changed, client.ListEtags(calendar));
    EXPECT_EQ(all.changed.size(), 3u);
    ASSERT_FALSE(all.newToken.empty());

    const std::string after = client.Put(calendar, calendar.path + "changed.ics", Event("changed", "After"), changed);
    client.Remove(calendar, calendar.path + "gone.ics", gone);
    client.Put(calendar, calendar.path + "new.ics", Event("new", "New"), std::nullopt);
    // Since the token, one change, one addition and one removal; the untouched kept.ics does not
    // appear.
    const CollectionChanges since = client.ChangesSince(calendar, all.newToken);
    EXPECT_FALSE(since.whole);
    EXPECT_EQ(since.changed.size(), 2u);
    EXPECT_EQ(since.changed.at(calendar.path + "changed.ics"), after);
    EXPECT_TRUE(since.changed.contains(calendar.path + "new.ics"));
    EXPECT_EQ(since.removed, std::vector<std::string> { calendar.path + "gone.ics" });
    EXPECT_NE(since.newToken, all.newToken);
    // Asking again with the newest token reports no changes.
    EXPECT_TRUE(client.ChangesSince(calendar, since.newToken).changed.empty());

    // Radicale forgets its tokens with its cache.
    std::filesystem::remove_all(std::filesystem::path(Environment("RADICALE_FOLDER")) / "collection-root" / "phone-owner"
        / "changes" / ".Radicale.cache");
    // After the cache is gone the old token is stale, and the answer falls back to the whole
    // listing with current etags.
    const CollectionChanges stale = client.ChangesSince(calendar, since.newToken);
    EXPECT_TRUE(stale.whole);
    EXPECT_EQ(stale.changed, client.ListEtags(calendar));
    EXPECT_EQ(stale.changed.at(calendar.path + "kept.ics"), kept);
}

TEST_F(RadicaleTest, SaysWhyTheServerCannotBeUsed)
{
    CalDavClient wrongPassword(Environment("RADICALE_USER"), "not the password");
    // A wrong password is told apart from an unreachable server.
    EXPECT_EQ(FailureOf([&] { wrongPassword.FindCalendars(Server()); }), DavFailure::LoginRefused);

    // A port just let go, where nothing listens.
    DavUrl nobody = Server();
    nobody.authority = "127.0.0.1:1";
    EXPECT_EQ(FailureOf([&] { client.FindCalendars(nobody); }), DavFailure::Unreachable);

    // Refused before anything is sent: the address is of the documentation range.
    EXPECT_EQ(FailureOf([&] { client.FindCalendars(*ReadDavUrl("http://192.0.2.1/")); }), DavFailure::Insecure);
}

// The items of these tests: the summary is the content. A body read from
// an XML answer has lost its carriage returns.
const ItemFormat SummaryFormat {
    [](const std::string& body) -> std::optional<LocalItem> {
        // Looks for "\nNAME:" so only the start of a line matches. For "\nUID:a\r\n", from is
        // start + 3 + 2, just past the colon, and the value runs to the next '\n' or to the end of
        // the body.
        const auto field = [&body](const std::string& name) {
            const std::size_t start = body.find("\n" + name + ":");
            if (start == std::string::npos)
                return std::string();
            const std::size_t from = start + name.size() + 2;
            std::string value = body.substr(from, body.find('\n', from) - from);
            // A trailing CR is dropped so bodies with CRLF and those with LF read the same.
            if (value.ends_with('\r'))
                value.pop_back();
            return value;
        };
        // A body without a UID is not one of these items and is skipped.
        if (field("UID").empty())
            return std::nullopt;
        return LocalItem { field("UID"), field("SUMMARY") };
    },
    [](const LocalItem& item, const std::string*) { return Event(item.identity, item.content); },
};

class Here final : public SyncLocalSide {
public:
    // Local side kept as a map from identity to summary, so tests compare it directly with
    // OnServer().
    void Store(const LocalItem& item) override { items[item.identity] = item.content; }
    void Remove(const std::string& identity) override { items.erase(identity); }
    std::vector<LocalItem> Listing() const { return testing::LocalListing(items); }
    std::map<std::string, std::string> items;
};

class NoJournal final : public SyncJournal {
public:
    // Records nothing; the engine tests do not look at the journal.
    void Record(const std::string&) override { }
};

class EngineOverRadicale : public RadicaleTest {
protected:
    // The phone writes without asking.
    void PhoneWrites(const std::string& name, const std::string& uid, const std::string& summary)
    {
        // A plain PUT with no precondition, overwriting whatever is there.
        const HttpReply reply = transport.Send(
            { "PUT", calendar.url.Resolve(name), { "Content-Type: text/calendar" }, Event(uid, summary) });
        // 201 for a new resource, 204 for one written over.
        EXPECT_TRUE(reply.status == 201 || reply.status == 204) << reply.status;
    }

    // Lists every href, fetches them all and reads each through SummaryFormat into identity to
    // summary, the same shape as here.items.
    std::map<std::string, std::string> OnServer()
    {
        std::map<std::string, std::string> contents;
        std::vector<std::string> hrefs;
        for (const auto& [href, etag] : client.ListEtags(calendar.url))
            hrefs.push_back(href);
        for (const CalendarItem& item : client.Fetch(calendar.url, hrefs))
            if (std::optional<LocalItem> read = SummaryFormat.read(item.body))
                contents[read->identity] = read->content;
        return contents;
    }

    SyncOutcome Sync()
    {
        // The remote listing is taken before the sync runs, using the state's token; its token is
        // stored only after RunSync, so the next listing asks for changes since this one.
        const RemoteListing listing = ListRemote(client, calendar, state, SummaryFormat);
        CalDavRemoteSide remote(client, calendar, SummaryFormat);
        NoJournal journal;
        const SyncOutcome outcome = RunSync(state, here.Listing(), listing.items, here, remote, journal);
        state.syncToken = listing.syncToken;
        return outcome;
    }

    CalendarCollection calendar;
    Here here;
    SyncState state;
};

TEST_F(EngineOverRadicale, SyncsBothWaysByTokenAndByListing)
{
    // Runs once with sync-collection offered and once without, forcing a listing by getetag.
    for (const bool token : { true, false }) {
        SCOPED_TRACE(token ? "sync-collection" : "getetag listing");
        // The third member sets whether sync-collection is offered; state and local items are
        // reset for each run.
        calendar = { MakeCalendar(token ? "engine-token" : "engine-listing", "Engine"), "", token };
        here = {};
        state = {};
        // An identity that is no plain file name.
        here.items["dentist@example.org"] = "Dentist";
        PhoneWrites("from-phone.ics", "lunch-1", "Lunch");
        // The local Dentist is sent and the phone's Lunch received.
        const SyncOutcome first = Sync();
        EXPECT_EQ(first.sent, 1u);
        EXPECT_EQ(first.received, 1u);
        EXPECT_EQ(OnServer(), here.items);
        EXPECT_EQ(here.items.at("lunch-1"), "Lunch");
        // The state names each item as the server does.
        const EtagListing etags = client.ListEtags(calendar.url);
        for (const auto& [identity, status] : state.items)
            EXPECT_EQ(etags.count(status.href), 1u) << status.href;

        PhoneWrites("from-phone.ics", "lunch-1", "Lunch moved");
        here.items.erase("dentist@example.org");
        here.items["new-here"] = "Gym";
        // The phone's change is received, the local removal deletes on the server, and Gym is
        // sent.
        const SyncOutcome second = Sync();
        EXPECT_EQ(second.received, 1u);
        EXPECT_EQ(second.deletedThere, 1u);
        EXPECT_EQ(second.sent, 1u);
        EXPECT_EQ(OnServer(), here.items);
        EXPECT_EQ(here.items.at("lunch-1"), "Lunch moved");

        const SyncOutcome quiet = Sync();
        // A sync with nothing new does nothing at all.
        EXPECT_EQ(quiet.sent + quiet.received + quiet.deletedHere + quiet.deletedThere + quiet.conflicts, 0u);
    }
}

TEST_F(EngineOverRadicale, AChangeMadeMeanwhileIsNotWrittenOver)
{
    calendar = { MakeCalendar("engine-meanwhile", "Meanwhile"), "", true };
    here.items["a"] = "First";
    Sync();
    // The listing is taken before the phone writes, so RunSync works from an etag that is already
    // out of date.
    const RemoteListing listing = ListRemote(client, calendar, state, SummaryFormat);
    PhoneWrites("a.ics", "a", "The phone's");
    here.items["a"] = "Mine";
    CalDavRemoteSide remote(client, calendar, SummaryFormat);
    NoJournal journal;
    // The write conditioned on the old etag is refused, and the item is left for a later sync
    // instead of overwriting the phone's version.
    EXPECT_EQ(RunSync(state, here.Listing(), listing.items, here, remote, journal).leftForLater, 1u);
    EXPECT_EQ(OnServer().at("a"), "The phone's");

    // The next full sync sees both sides changed: the phone's version keeps the identity "a", and
    // the local one moves to a conflict copy.
    EXPECT_EQ(Sync().conflicts, 1u);
    EXPECT_EQ(OnServer(), here.items);
    EXPECT_EQ(here.items.at("a"), "The phone's");
    EXPECT_EQ(here.items.at(ConflictCopyIdentity("a", "Mine")), "Mine");
}

} // namespace
} // namespace pebble

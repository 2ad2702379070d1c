/*
 * Runs the --sync command end to end against Radicale, with the test playing the phone through raw
 * requests. SetUp makes a calendar named after the current test and saves sync settings pointing
 * at it in a temporary folder; Sync then runs SyncRunCommand there and checks that any error
 * output is a single line. ChangeHere edits an appointment as the app would, loading the file,
 * journalling the loaded state and saving the change through the journal, so the next sync sees a
 * change of an existing row. Tests check the summary line on standard output, the appointments
 * file and what the server holds, including properties the file has no field for.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "caldav/CalDavClient.h"
#include "caldav/HttpTransport.h"
#include "caldav/SyncCommands.h"
#include "core/journal/JournalledSave.h"
#include "core/shell/ErrorLines.h"
#include "core/store/DataFileNames.h"
#include "core/sync/SyncSettings.h"
#include "support/TempFolder.h"

// --sync against the Radicale that tests/support/with_radicale.sh starts,
// with the test as the phone.

namespace pebble {
namespace {

// One fixed time is passed as both times SyncRunCommand takes, so the runs are repeatable.
const Date now = *Date::FromParts(2026, 3, 1, 12, 0);

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// Besides the time and summary the file can hold, the event carries a description, a private
// property and an attendee; the first test checks that these survive a change made here.
const std::string phoneEvent = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Phone//EN\r\nBEGIN:VEVENT\r\n"
                               "UID:phone-1\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:20260312T093000\r\n"
                               "SUMMARY:Tea\r\nDESCRIPTION:Bring the cake\r\nX-PHONE-COLOUR:red\r\n"
                               "ATTENDEE;CN=Ann:mailto:ann@example.org\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

class SyncCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(Environment("RADICALE_URL").empty()) << "run through with_radicale.sh";
        // A calendar named after the test, so no two tests share one.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        calendar = ReadDavUrl(Environment("RADICALE_URL"))->Resolve("/" + Environment("RADICALE_USER") + "/" + name + "/");
        // A MKCALENDAR with no body; the server must answer 201 Created.
        ASSERT_EQ(transport.Send({ "MKCALENDAR", calendar, {}, "" }).status, 201);
        SyncSettings settings;
        settings.calendarUrl = calendar.Text();
        settings.user = Environment("RADICALE_USER");
        // The settings hold a shell command rather than the password; it prints the variable when
        // the sync runs.
        settings.passwordCommand = "printf '%s\\n' \"$RADICALE_PASSWORD\"";
        SaveSyncSettings(folder.Path(), settings);
    }

    CommandOutput Sync(bool allowMassDelete = false)
    {
        CommandOutput output = SyncRunCommand(folder.Path(), allowMassDelete, now, now);
        // Error output is either empty or exactly one line: its first newline must be its last
        // character.
        EXPECT_EQ(output.errorOutput.find('\n'), output.errorOutput.empty() ? std::string::npos : output.errorOutput.size() - 1)
            << output.errorOutput;
        return output;
    }

    void PhonePuts(const std::string& name, const std::string& body)
    {
        const int status = transport.Send({ "PUT", calendar.Resolve(name), { "Content-Type: text/calendar" }, body }).status;
        EXPECT_TRUE(status == 201 || status == 204) << status;
    }

    // href to body.
    std::map<std::string, std::string> OnServer()
    {
        // href to body, so tests can see whether the resource names survive.
        std::map<std::string, std::string> bodies;
        std::vector<std::string> hrefs;
        for (const auto& [href, etag] : client.ListEtags(calendar))
            hrefs.push_back(href);
        for (CalendarItem& item : client.Fetch(calendar, hrefs))
            bodies[item.href] = std::move(item.body);
        return bodies;
    }

    // Changes the row of `description` in place, as the change dialog does.
    void ChangeHere(const std::string& description, const std::string& changed)
    {
        ErrorLines boxes;
        DataFiles files(folder.Path(), boxes);
        JournalState state;
        // Loads the file and tells the journal what was loaded before asking it for a change, as
        // the app does.
        files.LoadAppointments(state);
        JournalFile journal(folder.Path());
        journal.Loaded(state, now);
        int row = 0;
        while (row < state.AppointmentCount && state.AppointmentTable[static_cast<std::size_t>(row)].Description != description)
            ++row;
        // The loop stops at AppointmentCount when no row matches; the assertion then ends the
        // helper before the table is indexed.
        ASSERT_LT(row, state.AppointmentCount);
        std::string refusal;
        AppointmentEdit edit;
        edit.Description = changed;
        // Only the description is set in the edit, changing just this occurrence.
        const std::optional<TableChange> change
            = journal.Journal().Change(state, row, SeriesScope::OnlyThis, edit, now, refusal);
        ASSERT_TRUE(change) << refusal;
        ASSERT_TRUE(SaveJournalled(files, journal, state, *change, now).saved);
    }

    testing::TempFolder folder;
    DavUrl calendar;
    HttpTransport transport { Environment("RADICALE_USER"), Environment("RADICALE_PASSWORD") };
    CalDavClient client { Environment("RADICALE_USER"), Environment("RADICALE_PASSWORD") };
};

bool Holds(const std::string& body, const std::string& line)
{
    // A whole line is matched, ending in LF or CRLF, since bodies may come back with or without
    // CRs.
    return body.find("\n" + line + "\n") != std::string::npos || body.find("\n" + line + "\r\n") != std::string::npos;
}

TEST_F(SyncCommandTest, AChangeHereIsAChangeOfTheResourceThatKeepsWhatTheFileCannotHold)
{
    folder.Write(AppointmentsFileName, "12:00 10/03/2026 Lunch @ Home @ False @ False @ False @ False @ False\r\n");
    PhonePuts("phone-1.ics", phoneEvent);
    CommandOutput output = Sync();
    EXPECT_EQ(output.standardOutput, "sync: 1 sent, 1 received, 0 changed, 0 conflicts\n");
    EXPECT_EQ(output.status, 0);
    // The phone's DTSTART of 20260312T093000 appears in the file as 09:30 on 12/03/2026.
    EXPECT_NE(folder.Read(AppointmentsFileName).find("09:30 12/03/2026 Tea @  @"), std::string::npos);
    const std::map<std::string, std::string> before = OnServer();
    ASSERT_EQ(before.size(), 2U);
    EXPECT_EQ(Sync().standardOutput, "sync: 0 sent, 0 received, 0 changed, 0 conflicts\n");

    ChangeHere("Tea", "Tea and cake");
    ChangeHere("Lunch", "Late lunch");
    // Both edits go out as changes of existing resources, not as new ones.
    EXPECT_EQ(Sync().standardOutput, "sync: 0 sent, 0 received, 2 changed, 0 conflicts\n");
    const std::map<std::string, std::string> after = OnServer();
    ASSERT_EQ(after.size(), 2U);
    for (const auto& [href, body] : before)
        EXPECT_TRUE(after.contains(href)) << href << " did not survive its change";
    // Of the two bodies, the one holding the phone's UID is the Tea event.
    const std::string& tea = after.begin()->second.find("phone-1") != std::string::npos ? after.begin()->second
                                                                                          : after.rbegin()->second;
    for (const char* line : { "SUMMARY:Tea and cake", "DESCRIPTION:Bring the cake", "X-PHONE-COLOUR:red",
             "ATTENDEE;CN=Ann:mailto:ann@example.org" })
        EXPECT_TRUE(Holds(tea, line)) << line << "\n" << tea;

    // Changed here and on the phone: both versions on both sides, told once.
    ChangeHere("Tea and cake", "Tea here");
    std::string phoneChange = phoneEvent;
    // Eleven characters is the length of "SUMMARY:Tea".
    phoneChange.replace(phoneChange.find("SUMMARY:Tea"), 11, "SUMMARY:Tea there");
    PhonePuts("phone-1.ics", phoneChange);
    output = Sync();
    // Only the first line is compared, since the report of the conflict follows it.
    EXPECT_EQ(output.standardOutput.substr(0, output.standardOutput.find('\n')),
        "sync: 0 sent, 0 received, 0 changed, 1 conflict");
    EXPECT_NE(output.standardOutput.find("\"Tea here\""), std::string::npos) << output.standardOutput;
    const std::string file = folder.Read(AppointmentsFileName);
    EXPECT_NE(file.find(" Tea here @"), std::string::npos) << file;
    EXPECT_NE(file.find(" Tea there @"), std::string::npos) << file;
    std::string all;
    for (const auto& [href, body] : OnServer())
        all += body;
    EXPECT_TRUE(Holds(all, "SUMMARY:Tea here")) << all;
    EXPECT_TRUE(Holds(all, "SUMMARY:Tea there")) << all;
    // Once both versions are on both sides, nothing more is to do.
    EXPECT_EQ(Sync().standardOutput, "sync: 0 sent, 0 received, 0 changed, 0 conflicts\n");
}

TEST_F(SyncCommandTest, AnEmptiedFileDoesNotEmptyTheCalendarUnlessAllowed)
{
    std::string text;
    // Eight lunches, on days 10 to 17.
    for (int day = 10; day < 18; ++day)
        text += "12:00 " + std::to_string(day) + "/03/2026 Lunch @  @ False @ False @ False @ False @ False\r\n";
    folder.Write(AppointmentsFileName, text);
    EXPECT_EQ(Sync().standardOutput, "sync: 8 sent, 0 received, 0 changed, 0 conflicts\n");
    folder.Write(AppointmentsFileName, "");
    // Emptying the file would delete all 8 events on the server, so the sync stops with status 1
    // and says why.
    const CommandOutput braked = Sync();
    EXPECT_EQ(braked.status, 1);
    EXPECT_NE(braked.errorOutput.find("stopped before deleting 0 of 0 appointments here and 8 of 8 events on the server"),
        std::string::npos)
        << braked.errorOutput;
    EXPECT_EQ(OnServer().size(), 8U);
    // With mass deletion allowed, the 8 removals go through and are counted as changed.
    EXPECT_EQ(Sync(true).standardOutput, "sync: 0 sent, 0 received, 8 changed, 0 conflicts\n");
    EXPECT_TRUE(OnServer().empty());
}

} // namespace
} // namespace pebble

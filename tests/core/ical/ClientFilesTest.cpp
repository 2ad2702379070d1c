/*
 * Imports calendar files as real clients write them and compares the result, written line by line
 * in the Appointments.txt format, with the expected appointments and messages. Each parameter
 * names a fixture under ICAL_FIXTURES. The fixture is read in binary, parsed, imported against a
 * fixed today and turned back into file lines. The machine zone is set to Berlin, so every
 * expected time is Berlin local time. No fixture may leave an event out.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MachineZone.h"
#include "core/ical/IcalImport.h"
#include "core/store/AppointmentFileLine.h"

namespace pebble {
namespace {

// Fixed reference day: endless recurrences are cut to a window around it, so the expected lines do
// not depend on the day the test runs.
const Date today = *Date::FromParts(2024, 5, 20, 10, 0);

// One fixture: its file name, the file lines its appointments must become, and the messages the
// import must give, in order.
struct ClientFile {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> messages;
};

// Lets gtest print a parameter as its file name, not its raw contents, when a case fails.
std::ostream& operator<<(std::ostream& out, const ClientFile& file) { return out << file.name; }

class ClientFiles : public ::testing::TestWithParam<ClientFile> {
protected:
    testing::MachineZone zone { "Europe/Berlin" };
};

TEST_P(ClientFiles, ImportAsTheirClientsShowThem)
{
    // Binary mode keeps the file's own line endings as they are, so the parser sees exactly what
    // the client wrote.
    std::ifstream in(std::string(ICAL_FIXTURES) + "/" + GetParam().name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // ParseIcal's result goes straight into ImportEvents, so a file the parser refuses would show
    // up here as missing lines.
    const ImportedEvents imported = ImportEvents(ParseIcal(text.str()), today);
    std::vector<std::string> lines;
    for (const Appointment& record : imported.appointments) {
        std::string line;
        // The writer returns a message for a record it cannot hold, and every imported record must
        // be writable.
        EXPECT_EQ(AppendAppointmentFileLine(line, record), std::nullopt);
        // Drops the two-character line end the writer appends, so the expected lines hold only the
        // fields.
        lines.push_back(line.substr(0, line.size() - 2));
    }
    EXPECT_EQ(lines, GetParam().lines);
    EXPECT_EQ(imported.messages, GetParam().messages);
    EXPECT_EQ(imported.leftOut, 0);
}

// Flag tails as the file line writes them: all five reminders off, and the one with only the
// second flag on, which a -PT15M alarm sets.
const std::string none = "@ False @ False @ False @ False @ False";
const std::string quarterHour = "@ False @ True @ False @ False @ False";

INSTANTIATE_TEST_SUITE_P(All, ClientFiles,
    ::testing::Values(
        // Windows zone names, with Outlook's VTIMEZONE and without one; UTC
        // UNTIL and a DATE-TIME EXDATE on an all-day series.
        ClientFile { "outlook.ics",
            { "10:00 06/03/2024 Jour fixe @ Besprechungsraum 2 " + quarterHour,
                "10:00 13/03/2024 Jour fixe @ Besprechungsraum 2 " + quarterHour,
                "10:00 27/03/2024 Jour fixe @ Besprechungsraum 2 " + quarterHour,
                "10:00 03/04/2024 Jour fixe @ Besprechungsraum 2 " + quarterHour,
                "00:00 15/03/2024 Monatsabschluss @  " + none, "00:00 15/05/2024 Monatsabschluss @  " + none,
                "15:00 10/07/2024 Call with the New York office @  " + none },
            {} },
        // Los Angeles changes to winter time a week after Berlin; one
        // occurrence cancelled by an override; escaped texts in UTC.
        ClientFile { "google.ics",
            { "02:00 28/10/2024 Video call with Grandma @  @ False @ False @ True @ False @ False",
                "03:00 11/11/2024 Video call with Grandma @  @ False @ False @ True @ False @ False",
                "00:00 25/12/2024 Midnight mass at St. Mary's, Main St. @ St. Mary's Church, 12 Main St, Springfield "
                    + none },
            { "\"Video call with Grandma\" at 02:00 28/10/2024 (line 26) keeps no alarm for the one at line 45 (TRIGGER "
              "-P1D): reminders are 5, 15 or 30 minutes or 1 hour before the start, or at it",
                "\"Video call with Grandma\" at 03:00 04/11/2024 (line 53) is cancelled, so it is left out",
                "\"Midnight mass at St. Mary's, Main St.\" at 00:00 25/12/2024 (line 65) is stored changed: the line "
                "breaks of its location are stored as \", \"" } },
        ClientFile { "thunderbird.ics",
            { "10:30 28/03/2024 Dentist @ Rua Augusta 1(at)2 @ False @ False @ False @ True @ False",
                "10:30 29/03/2024 Dentist @ Rua Augusta 1(at)2 @ False @ False @ False @ True @ False",
                "10:30 30/03/2024 Dentist @ Rua Augusta 1(at)2 @ False @ False @ False @ True @ False" },
            { "\"Dentist\" at 10:30 28/03/2024 (line 21) is stored changed: the \"@\" of its location is stored as "
              "\"(at)\"",
                "\"Dentist\" at 10:30 28/03/2024 (line 21) keeps no alarm for the one at line 37 (TRIGGER PT0S): "
                "reminders are 5, 15 or 30 minutes or 1 hour before the start, or at it" } }),
    [](const ::testing::TestParamInfo<ClientFile>& info) {
        // gtest test names allow only letters, digits and underscores, so the extension is cut:
        // "outlook.ics" becomes "outlook".
        const std::string name = info.param.name;
        return name.substr(0, name.find('.'));
    });

} // namespace
} // namespace pebble

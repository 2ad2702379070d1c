/*
 * Checks TrayTipText, which builds the tray tooltip from the appointment table and the current
 * moment. The first line is the program name. The second names the earliest appointment still
 * ahead today with its time, description and time left, or says "Nothing more today". Each case
 * fills a fresh JournalState through AppendAppointment.
 */
#include "core/shell/TrayTipText.h"

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/store/AppointmentTable.h"

namespace pebble {
namespace {

struct Row {
    const char* description;
    const char* time;
    const char* date;
};

struct TipCase {
    const char* name;
    std::vector<Row> rows;
    Date now;
    std::string expected;
};

std::ostream& operator<<(std::ostream& out, const TipCase& c)
{
    // Names each case after its name field in test output.
    return out << c.name;
}

Date At(int hour, int minute, int second = 0)
{
    // Every moment falls on 15 March 2024, the date of the rows meant for today.
    return *Date::FromParts(2024, 3, 15, hour, minute, second);
}

const std::string longDescription = "Annual review with the whole regional team";

class TrayTipTextTest : public ::testing::TestWithParam<TipCase> { };

TEST_P(TrayTipTextTest, NamesWhatComesNextToday)
{
    JournalState state;
    for (const Row& row : GetParam().rows)
        AppendAppointment(state, row.description, "High Street", row.time, row.date, {});
    EXPECT_EQ(TrayTipText(state, GetParam().now), GetParam().expected);
}

// 9:35:40 to 10:00 reads "25 minutes", and 9:59:59 reads "1 minute". Hours are split out, and a
// zero minute part is dropped: 9:00 to 14:05 is "5 hours 5 minutes", and to 10:00 it is "1 hour".
// At 10:00:50 the 10:00 appointment is "now", and at 10:01 it has passed. Rows dated tomorrow or a
// year earlier never count. With several at the earliest time, the first in table order is named
// and the rest are counted. A description longer than TrayTipDescriptionLimit is cut and gets
// "...", while a 40-character one with accented letters stays whole.
INSTANTIATE_TEST_SUITE_P(Tables, TrayTipTextTest,
    ::testing::Values(
        TipCase { "LaterToday",
            { { "Lunch", "12:00", "15/03/2024" }, { "Dentist", "10:00", "15/03/2024" }, { "Gym", "18:00", "15/03/2024" } },
            At(9, 35, 40), "pebbleJOURNAL\nNext: 10:00 Dentist, in 25 minutes" },
        TipCase { "OneMinute", { { "Dentist", "10:00", "15/03/2024" } }, At(9, 59, 59),
            "pebbleJOURNAL\nNext: 10:00 Dentist, in 1 minute" },
        TipCase { "InHours", { { "Dentist", "14:05", "15/03/2024" } }, At(9, 0), "pebbleJOURNAL\nNext: 14:05 Dentist, in 5 hours 5 minutes" },
        TipCase { "InOneWholeHour", { { "Dentist", "10:00", "15/03/2024" } }, At(9, 0), "pebbleJOURNAL\nNext: 10:00 Dentist, in 1 hour" },
        // Its minute has come but not passed.
        TipCase { "StartingNow", { { "Dentist", "10:00", "15/03/2024" } }, At(10, 0, 50), "pebbleJOURNAL\nNext: 10:00 Dentist, now" },
        TipCase { "NothingMoreToday",
            { { "Dentist", "10:00", "15/03/2024" }, { "Tomorrow's", "08:00", "16/03/2024" }, { "Last year's", "11:00", "15/03/2023" } },
            At(10, 1), "pebbleJOURNAL\nNothing more today" },
        TipCase { "EmptyTable", {}, At(10, 1), "pebbleJOURNAL\nNothing more today" },
        TipCase { "SeveralAtTheSameTime",
            { { "Bus", "11:00", "15/03/2024" }, { "Dentist", "10:00", "15/03/2024" }, { "Call", "10:00", "15/03/2024" },
                { "Post", "10:00", "15/03/2024" } },
            At(9, 0), "pebbleJOURNAL\nNext: 10:00 Dentist and 2 more, in 1 hour" },
        TipCase { "LongDescriptionCut", { { longDescription.c_str(), "10:00", "15/03/2024" } }, At(9, 50),
            "pebbleJOURNAL\nNext: 10:00 " + longDescription.substr(0, TrayTipDescriptionLimit) + "..., in 10 minutes" },
        TipCase { "FortyCharactersWhole", { { "Crème brûlée tasting at the old bakery!!", "10:00", "15/03/2024" } },
            At(9, 50), "pebbleJOURNAL\nNext: 10:00 Crème brûlée tasting at the old bakery!!, in 10 minutes" }),
    [](const ::testing::TestParamInfo<TipCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace pebble

#include "DataFilesFixture.h"

#include <optional>

#include "core/store/DayAgenda.h"
#include "core/store/OneDayLoad.h"

namespace pebble::testing {
namespace {

const Date monday = *Date::FromParts(2024, 5, 20);
const Date tuesday = monday.AddDays(1);
const Date wednesday = monday.AddDays(2);

// Lines of every kind the loader meets on the same days: the written form,
// forms only the general reader takes (other letter case, numbers for
// flags, blanks, a bare LF, a one-digit hour), a weekly series, ties in
// time, Windows-1252 texts, then a line that stops the file and lines after it.
const std::string appointments = "10:00 20/05/2024 Tie A @  @ True @ False @ False @ False @ False\r\n"
                                 "09:00 20/05/2024 Dentist @ High Street @ False @ False @ False @ True @ False\r\n"
                                 "10:00 20/05/2024 Tie C @ Room 1 @ true @ FALSE @ 0 @ 1 @  False \n"
                                 "08:15 21/05/2024 Weekly review @  @ False @ False @ False @ False @ False\r\n"
                                 "08:15 28/05/2024 Weekly review @  @ False @ False @ False @ False @ False\r\n"
                                 " 9:00 20/05/2024 Tie B @  @ False @ False @ False @ False @ False\r\n"
                                 "21:05 20/05/2024 Caf\xe9 L\xf6we @ Stra\xdf" "e 5 @ False @ False @ False @ False @ True\r\n"
                                 "10:00 21/05/2024  Blanks kept  @  @ False @ False @ False @ False @ False\r\n"
                                 "23:59 20/05/2024 Last minute @  @ False @ False @ False @ False @ False\r\n"
                                 "00:00 21/05/2024 Next day @  @ False @ False @ False @ False @ False\r\n"
                                 "10:00 20/05/2024 Broken @  @ yes @ False @ False @ False @ False\r\n"
                                 "07:00 20/05/2024 After the bad line @  @ False @ False @ False @ False @ False\r\n";
const std::string sideFile = "10:00 20/05/2024 Tie D from the side file @  @ False @ False @ False @ False @ False\r\n"
                             "12:00 21/05/2024 Side lunch @ Canteen @ True @ True @ True @ True @ True\r\n"
                             "12:00 20/05/2024 Side broken @ Canteen @ True @ True @ True\r\n"
                             "13:00 20/05/2024 After the side file's bad line @  @ False @ False @ False @ False @ False";

class OneDay : public DataFilesTest {
protected:
    // The agenda of each day from the quick load equals DayAgenda's text of
    // the table the tray program's load holds, and each reports as many problems.
    void ExpectSameAgendasAsTheFullLoad()
    {
        files.LoadAppointments(state);
        for (const Date day : { monday, tuesday, wednesday }) {
            const OneDayLoad load = LoadOneDay(folder.Path(), day);
            EXPECT_EQ(DayAppointmentsText(load.day, day), DayAppointmentsText(state, day));
            EXPECT_EQ(load.problems.size(), boxes.shown.size());
        }
    }
};

TEST_F(OneDay, AgreesWithTheFullLoad)
{
    folder.Write("Appointments.txt", appointments);
    ExpectSameAgendasAsTheFullLoad();
    EXPECT_EQ(DayAppointmentsText(LoadOneDay(folder.Path(), monday).day, monday),
        "09:00 Dentist @ High Street\r\n09:00 Tie B\r\n10:00 Tie C @ Room 1\r\n10:00 Tie A\r\n"
        "21:05 Caf\u00e9 L\u00f6we @ Stra\u00dfe 5\r\n23:59 Last minute");
}

TEST_F(OneDay, AgreesWithTheFullLoadWithASideFile)
{
    folder.Write("Appointments.txt", appointments);
    folder.Write("Appointments.unsaved.txt", sideFile);
    ExpectSameAgendasAsTheFullLoad();
}

TEST_F(OneDay, AgreesWithTheFullLoadWhenOnlyTheSideFileCanBeRead)
{
    std::filesystem::create_directory(folder / "Appointments.txt");
    folder.Write("Appointments.unsaved.txt", sideFile);
    ExpectSameAgendasAsTheFullLoad();
    EXPECT_TRUE(LoadOneDay(folder.Path(), monday).anyFileRead);
}

TEST_F(OneDay, StopsWhereTheFullTableEnds)
{
    // 32767 records fill the table; one more line on the day is not loaded,
    // nor the side file's.
    std::string full;
    for (int i = 0; i < MaxAppointmentCount; ++i)
        full += i == 5 ? "11:00 20/05/2024 Inside @  @ False @ False @ False @ False @ False\r\n"
                       : "09:30 01/01/2000 Filler @  @ False @ False @ False @ False @ False\r\n";
    folder.Write("Appointments.txt", full + "08:00 20/05/2024 Beyond @  @ False @ False @ False @ False @ False\r\n");
    folder.Write("Appointments.unsaved.txt", "07:00 20/05/2024 Side @  @ False @ False @ False @ False @ False\r\n");
    ExpectSameAgendasAsTheFullLoad();
    EXPECT_EQ(DayAppointmentsText(LoadOneDay(folder.Path(), monday).day, monday), "11:00 Inside");
}

} // namespace
} // namespace pebble::testing

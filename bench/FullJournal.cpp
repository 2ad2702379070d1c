/*
 * Builds the table the benchmarks share, once per program through Journal(), and keeps its saved
 * file bytes for the floors; also gives two floors: a synced write and a plain count of one day's
 * appointments.
 */
#include "FullJournal.h"

#include <fcntl.h>
#include <random>
#include <unistd.h>

#include "core/common/DateText.h"
#include "core/store/AppointmentTable.h"

namespace pebble {

FullJournal::FullJournal()
{
    const char* descriptions[] = { "Dentist", "Team meeting", "Lunch with Anna", "Quarterly planning review", "Gym",
        "Call the bank about the mortgage", "Piano lesson", "School run" };
    const char* places[] = { "", "", "High Street", "Room 4.12, second floor", "Café Löwe" };
    // A fixed seed gives every run the same table, so figures compare across runs.
    std::mt19937 random(2004);
    for (int i = 0; i < MaxAppointmentCount; ++i) {
        // Starts fall on quarter hours from 07:00; 55 steps of 15 minutes reach 20:45 at the
        // latest.
        const Date start = firstDay.AddDays(static_cast<int>(random() % tenYearsOfDays))
                               .AddMinutes(7 * 60 + 15 * static_cast<int>(random() % 56));
        ReminderFlags reminders {};
        for (Boolean& flag : reminders)
            flag = random() % 3 == 0 ? True : False;
        AppendAppointment(table, descriptions[random() % std::size(descriptions)],
            places[random() % std::size(places)], Time24Text(start), DayMonthYearText(start), reminders);
    }
    files.SaveAppointments(table);
    bytes = folder.Read("Appointments.txt");
}

FullJournal& Journal()
{
    // A function-local static builds the table on the first call only.
    static FullJournal journal;
    return journal;
}

bool WriteAndSync(const std::filesystem::path& file, const std::string& bytes)
{
    const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Whole only when one write call took every byte; sync and close run either way.
    const bool whole = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    fsync(fd);
    close(fd);
    return whole;
}

int CountAppointmentsOnDay(const JournalState& table, Date day)
{
    int found = 0;
    for (int i = 0; i < table.AppointmentCount; ++i)
        found += SameDay(table.AppointmentTable[static_cast<std::size_t>(i)].StartDateAndTime, day);
    return found;
}

} // namespace pebble

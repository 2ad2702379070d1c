#include "DataFilesFixture.h"
#include "core/store/AppointmentTable.h"

#include <csignal>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pebble::testing {
namespace {

using SaveSafety = DataFilesTest;

JournalState TableOfSize(int count)
{
    JournalState state;
    for (int i = 0; i < count; ++i)
        AppendAppointment(state, "Appointment number " + std::to_string(i), i % 2 ? "Room 4" : "", "09:30",
            "12/03/2004", { True, False, True, False, True });
    return state;
}

TEST_F(SaveSafety, AKillInTheMiddleOfASaveLeavesTheOldFileOrTheNewOneWhole)
{
    JournalState small = TableOfSize(3);
    JournalState large = TableOfSize(20000);
    files.SaveAppointments(small);
    const std::string smallBytes = folder.Read("Appointments.txt");
    files.SaveAppointments(large);
    const std::string largeBytes = folder.Read("Appointments.txt");
    ASSERT_GT(largeBytes.size(), 1'000'000u);

    std::mt19937 random(1234);
    for (int round = 0; round < 60; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            close(ready[0]);
            if (write(ready[1], "s", 1) != 1)
                _exit(1);
            for (;;) {
                files.SaveAppointments(round % 2 ? small : large);
                files.SaveAppointments(round % 2 ? large : small);
            }
        }
        close(ready[1]);
        char started = 0;
        ASSERT_EQ(read(ready[0], &started, 1), 1);
        close(ready[0]);
        usleep(random() % 40000);
        kill(saver, SIGKILL);
        waitpid(saver, nullptr, 0);

        const std::string bytes = folder.Read("Appointments.txt");
        ASSERT_TRUE(bytes == smallBytes || bytes == largeBytes) << "round " << round << ": " << bytes.size() << " bytes";
    }
}

TEST_F(SaveSafety, ASaveKeepsTheFilesPermissions)
{
    Append("Private", "", "09:00", "01/02/2004");
    files.SaveAppointments(state);
    std::filesystem::permissions(folder / "Appointments.txt", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    files.SaveAppointments(state);
    EXPECT_EQ(std::filesystem::status(folder / "Appointments.txt").permissions(),
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(boxes.shown.empty());
}

} // namespace
} // namespace pebble::testing

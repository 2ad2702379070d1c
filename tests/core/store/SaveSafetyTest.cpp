#include "DataFilesFixture.h"
#include "core/store/AppointmentTable.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <random>
#include <set>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pebble::testing {
namespace {

using SaveSafety = DataFilesTest;

JournalState TableOfSize(int count, const std::string& place)
{
    JournalState state;
    for (int i = 0; i < count; ++i)
        AppendAppointment(state, "Appointment number " + std::to_string(i), place, "09:30", "12/03/2004",
            { True, False, True, False, True });
    return state;
}

std::set<std::string> FileNames(const TempFolder& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        names.insert(entry.path().filename().string());
    return names;
}

// Saves `first` and `second` in turn, timing the last save of `second`, and
// is then cut off at `fraction` of that time into the next save of `first`:
// the alarm's default action ends the process as abruptly as a kill. The
// child times a save itself, after the first few that run slower, because a
// save's time varies too much with the build (a sanitizer build saves
// several times slower) and the load of the machine to be guessed, and a
// guess too long or too short lets every kill land outside the writing.
void SaveUntilCutOff(DataFiles& files, JournalState& first, JournalState& second, double fraction)
{
    files.SaveAppointments(first);
    files.SaveAppointments(second);
    files.SaveAppointments(first);
    const auto started = std::chrono::steady_clock::now();
    files.SaveAppointments(second);
    const auto took = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    const auto cutOff = static_cast<long>(fraction * static_cast<double>(took.count())) + 1;
    itimerval alarm {};
    alarm.it_value.tv_sec = cutOff / 1000000;
    alarm.it_value.tv_usec = cutOff % 1000000;
    setitimer(ITIMER_REAL, &alarm, nullptr);
    for (;;) {
        files.SaveAppointments(first);
        files.SaveAppointments(second);
    }
}

TEST_F(SaveSafety, AKillAnywhereInASaveLeavesOneWholeFileAndNothingElse)
{
    JournalState first = TableOfSize(20000, "Room 4");
    JournalState second = TableOfSize(20000, "Hall 7");
    files.SaveAppointments(first);
    const std::string firstBytes = folder.Read("Appointments.txt");
    files.SaveAppointments(second);
    const std::string secondBytes = folder.Read("Appointments.txt");
    ASSERT_GT(secondBytes.size(), 1'000'000u);

    std::mt19937 random(1234);
    std::uniform_real_distribution<double> anywhere(0.0, 1.0);
    int cutShort = 0;
    for (int round = 0; round < 40; ++round) {
        const double fraction = anywhere(random);
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0)
            SaveUntilCutOff(files, first, second, fraction);
        int status = 0;
        ASSERT_EQ(waitpid(saver, &status, 0), saver);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) << "round " << round;

        // The save that was cut off writes `first` over `second`.
        const std::string bytes = folder.Read("Appointments.txt");
        ASSERT_TRUE(bytes == firstBytes || bytes == secondBytes) << "round " << round << ": " << bytes.size() << " bytes";
        cutShort += bytes == secondBytes;
        files.LoadAppointments(state);
        ASSERT_EQ(FileNames(folder), std::set<std::string> { "Appointments.txt" }) << "round " << round;
    }
    // Most cut-offs land inside the save, as they are meant to; some find it
    // done, as one save may be quicker than the one before.
    EXPECT_GE(cutShort, 8);
}

TEST_F(SaveSafety, ALoadRemovesWhatKilledSavesLeftAndNothingElse)
{
    Append("Kept", "", "09:00", "01/02/2004");
    files.SaveAppointments(state);
    for (const char* name : { "Appointments.txt.new-1", "Appointments.txt.new-123456789", "Options.txt.new-42",
             "Appointments.unsaved.txt.new-7", "Appointments.txt.new-", "Appointments.txt.new-1234567890",
             "Appointments.txt.new-12a", "Appointments.txt.new-1.bak", "Appointments.txt.old", "notes.txt.new-5",
             "Appointments.txt.New-5" })
        folder.Write(name, "left behind");
    std::filesystem::create_directory(folder / "Appointments.txt.new-5");
    std::filesystem::create_symlink("notes.txt", folder / "Appointments.txt.new-6");

    files.LoadAppointments(state);
    files.LoadOptions(state);
    EXPECT_EQ(FileNames(folder),
        (std::set<std::string> { "Appointments.txt", "Appointments.txt.new-", "Appointments.txt.new-1234567890",
            "Appointments.txt.new-12a", "Appointments.txt.new-1.bak", "Appointments.txt.old", "notes.txt.new-5",
            "Appointments.txt.New-5", "Appointments.txt.new-5", "Appointments.txt.new-6" }));
    EXPECT_EQ(state.AppointmentCount, 1);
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

// Appointments are personal: a file the program makes is its owner's alone,
// and one the user shared keeps its owner and group through the rename.
TEST_F(SaveSafety, NewDataFilesAreTheOwnersAloneAndASaveKeepsOwnerAndGroup)
{
    files.LoadOptions(state);
    Append("Private", "", "09:00", "01/02/2004");
    files.SaveAppointments(state);
    files.SaveOptions(state);
    for (const char* name : { "Appointments.txt", "Options.txt" }) {
        struct stat status {};
        ASSERT_EQ(::stat((folder / name).c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & 07777, 0600u) << name;
    }
    if (::geteuid() != 0)
        return;
    ASSERT_EQ(::chown((folder / "Appointments.txt").c_str(), 65534, 65534), 0);
    files.SaveAppointments(state);
    struct stat status {};
    ASSERT_EQ(::stat((folder / "Appointments.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
}

} // namespace
} // namespace pebble::testing

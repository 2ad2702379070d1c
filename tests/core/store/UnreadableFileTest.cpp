#include "DataFilesFixture.h"
#include "FailingAllocations.h"

#include <filesystem>
#include <sys/stat.h>

namespace pebble::testing {
namespace {

const std::string good = "09:30 12/03/2004 Dentist @ High Street @ True @ False @ False @ True @ False\r\n";
const std::string broken = "10:00 14/03/2004 Lost @ Found @ maybe @ False @ False @ False @ False\r\n";
const std::string first = "08:00 01/02/2004 First @  @ False @ False @ False @ False @ False\r\n";
const std::string second = "09:00 01/02/2004 Second @  @ False @ False @ False @ False @ False\r\n";
const std::string third = "10:00 01/02/2004 Third @  @ False @ False @ False @ False @ False\r\n";
const std::string sideFile = "Appointments.unsaved.txt";
const std::string stillUnreadable = "Error 75 saving data.\r\nPath/File access error (Appointments.txt still cannot be "
                                    "read, so it is left as it is; the appointments are saved in "
                                    "Appointments.unsaved.txt beside it)";

// A named pipe stands for any file that exists but cannot be read (as root,
// permission bits do not stop a read). Reading must not hang on it.
class UnreadableFile : public DataFilesTest {
protected:
    void MakeUnreadable() { ASSERT_EQ(mkfifo((folder / "Appointments.txt").c_str(), 0600), 0); }

    void MakeReadable(const std::string& bytes)
    {
        std::filesystem::remove(folder / "Appointments.txt");
        folder.Write("Appointments.txt", bytes);
    }

    std::vector<std::string> Descriptions() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < state.AppointmentCount; ++i)
            texts.push_back(state.AppointmentTable[i].Description);
        return texts;
    }
};

TEST_F(UnreadableFile, IsNeverReplacedAndWhatTheRunAddsIsSavedBesideIt)
{
    MakeUnreadable();
    files.LoadAppointments(state);
    EXPECT_EQ(BoxTexts(), std::vector<std::string> { "Error 75 loading data.\r\nPath/File access error (not a regular file)" });

    boxes.shown.clear();
    Append("First", "", "08:00", "01/02/2004");
    EXPECT_TRUE(files.SaveAppointments(state));
    Append("Second", "", "09:00", "01/02/2004");
    EXPECT_TRUE(files.SaveAppointments(state));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string> { stillUnreadable, stillUnreadable }));
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "Appointments.txt"));
    EXPECT_EQ(folder.Read(sideFile), first + second);
}

// Without a load in between: the save itself reads the file again.
TEST_F(UnreadableFile, OnceItReadsItsLinesComeFirstAndStayInTheTable)
{
    MakeUnreadable();
    files.LoadAppointments(state);
    Append("First", "", "08:00", "01/02/2004");
    files.SaveAppointments(state);
    boxes.shown.clear();

    MakeReadable(good + broken + good);
    Append("Second", "", "09:00", "01/02/2004");
    EXPECT_TRUE(files.SaveAppointments(state));
    EXPECT_EQ(folder.Read("Appointments.txt"), good + first + second + broken + good);
    EXPECT_FALSE(std::filesystem::exists(folder / sideFile));
    EXPECT_EQ(BoxTexts(),
        std::vector<std::string> { "Error 13 loading data.\r\nType mismatch (line 2 of Appointments.txt; that line and "
                                   "the ones after it are kept in the file as they are)" });
    EXPECT_EQ(Descriptions(), (std::vector<std::string> { "Dentist", "First", "Second" }));

    // Later saves keep the file's lines: the table holds them now.
    boxes.shown.clear();
    state.AppointmentTable[1].Deleted = True;
    Append("Third", "", "10:00", "01/02/2004");
    EXPECT_TRUE(files.SaveAppointments(state));
    EXPECT_EQ(folder.Read("Appointments.txt"), good + second + third + broken + good);
    EXPECT_TRUE(boxes.shown.empty());
}

// The delete dialog reloads after its save, and the next run starts with a
// load: both find the side file's appointments while the file stays unreadable.
TEST_F(UnreadableFile, TheSideFileIsLoadedUntilTheFileReadsAgain)
{
    MakeUnreadable();
    files.LoadAppointments(state);
    Append("First", "", "08:00", "01/02/2004");
    Append("Second", "", "09:00", "01/02/2004");
    files.SaveAppointments(state);
    state.AppointmentTable[0].Deleted = True;
    files.SaveAppointments(state);
    files.LoadAppointments(state);
    EXPECT_EQ(Descriptions(), std::vector<std::string> { "Second" });

    JournalState nextRun;
    files.LoadAppointments(nextRun);
    ASSERT_EQ(nextRun.AppointmentCount, 1);
    AppendAppointment(nextRun, "Third", "", "10:00", "01/02/2004", {});
    files.SaveAppointments(nextRun);
    EXPECT_EQ(folder.Read(sideFile), second + third);

    // Readable again by the run after: the side file's appointments follow the file's own.
    MakeReadable(good);
    JournalState laterRun;
    boxes.shown.clear();
    files.LoadAppointments(laterRun);
    EXPECT_TRUE(boxes.shown.empty());
    ASSERT_EQ(laterRun.AppointmentCount, 3);
    EXPECT_TRUE(files.SaveAppointments(laterRun));
    EXPECT_EQ(folder.Read("Appointments.txt"), good + second + third);
    EXPECT_FALSE(std::filesystem::exists(folder / sideFile));
    files.LoadAppointments(laterRun);
    EXPECT_EQ(laterRun.AppointmentCount, 3);
}

// Replaced while the program runs by something that cannot be read: the
// table keeps what the file held, and the side file gets only what the run
// adds, so that neither a later load nor a later start doubles or loses one.
TEST_F(UnreadableFile, BecomingUnreadableWhileRunningKeepsTheTableAndTheSideFileTakesOnlyWhatTheRunAdds)
{
    const std::string keptUnreadable = "Error 75 loading data.\r\nPath/File access error (Appointments.txt cannot be "
                                       "read any more, so the appointments it held are kept as they were; saves go to "
                                       "Appointments.unsaved.txt beside it until it reads again)";
    folder.Write("Appointments.txt", first + second + broken);
    files.LoadAppointments(state);
    boxes.shown.clear();
    std::filesystem::remove(folder / "Appointments.txt");
    MakeUnreadable();
    EXPECT_TRUE(files.LoadAppointmentsIfChanged(state));
    files.LoadAppointments(state);
    EXPECT_EQ(Descriptions(), (std::vector<std::string> { "First", "Second" }));
    EXPECT_EQ(BoxTexts(), std::vector<std::string> { keptUnreadable });

    boxes.shown.clear();
    Append("Third", "", "10:00", "01/02/2004");
    EXPECT_TRUE(files.SaveAppointments(state));
    EXPECT_EQ(folder.Read(sideFile), third);
    // An appointment of the file cannot be deleted while the file cannot be written.
    state.AppointmentTable[0].Deleted = True;
    EXPECT_TRUE(files.SaveAppointments(state));
    files.LoadAppointments(state);
    EXPECT_EQ(Descriptions(), (std::vector<std::string> { "First", "Second", "Third" }));
    EXPECT_EQ(folder.Read(sideFile), third);
    EXPECT_EQ(BoxTexts(), (std::vector<std::string> { stillUnreadable, stillUnreadable.substr(0, stillUnreadable.size() - 1)
        + "; an appointment it holds cannot be deleted until it reads again)" }));

    // A later start with the file back.
    MakeReadable(first + second + broken);
    JournalState nextRun;
    DataFiles nextFiles { folder.Path(), boxes };
    nextFiles.LoadAppointments(nextRun);
    ASSERT_EQ(nextRun.AppointmentCount, 3);
    EXPECT_EQ(nextRun.AppointmentTable[2].Description, "Third");

    // Or the same run, at its next save.
    EXPECT_TRUE(files.SaveAppointments(state));
    EXPECT_EQ(folder.Read("Appointments.txt"), first + second + third + broken);
    EXPECT_FALSE(std::filesystem::exists(folder / sideFile));
    EXPECT_EQ(Descriptions(), (std::vector<std::string> { "First", "Second", "Third" }));
}

// Every quit saves, whether or not anything was added.
TEST_F(UnreadableFile, NoSideFileIsWrittenWithNothingToKeepInIt)
{
    const std::string nothingToSave = "Error 75 saving data.\r\nPath/File access error (Appointments.txt still "
                                      "cannot be read, so it is left as it is; nothing needed saving beside it)";
    MakeUnreadable();
    files.LoadAppointments(state);
    boxes.shown.clear();
    EXPECT_TRUE(files.SaveAppointments(state));
    EXPECT_FALSE(std::filesystem::exists(folder / sideFile));

    // Nor is one kept once its last appointment is deleted.
    Append("First", "", "08:00", "01/02/2004");
    EXPECT_TRUE(files.SaveAppointments(state));
    state.AppointmentTable[0].Deleted = True;
    EXPECT_TRUE(files.SaveAppointments(state));
    EXPECT_FALSE(std::filesystem::exists(folder / sideFile));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string> { nothingToSave, stillUnreadable, nothingToSave }));
    files.LoadAppointments(state);
    EXPECT_EQ(state.AppointmentCount, 0);
}

TEST_F(UnreadableFile, AFileTooLargeToReadIsLeftAsItIs)
{
    folder.WriteHuge("Appointments.txt");
    files.LoadAppointments(state);
    EXPECT_EQ(BoxTexts(), std::vector<std::string> { "Error 75 loading data.\r\nPath/File access error (larger than 256 MiB, "
                                                     "far more than any calendar holds)" });
    Append("First", "", "08:00", "01/02/2004");
    EXPECT_TRUE(files.SaveAppointments(state));
    EXPECT_EQ(std::filesystem::file_size(folder / "Appointments.txt"), std::uintmax_t { 1 } << 40);
    EXPECT_EQ(folder.Read(sideFile), first);
}

// On a machine short of memory a load, or a save that reads the file first,
// may fail to hold the file's lines: it is then one that cannot be read.
TEST_F(UnreadableFile, AFileThatMemoryCannotHoldIsLeftAsItIs)
{
    const std::string bytes = good + broken + std::string(LargeAllocation, 'x');
    folder.Write("Appointments.txt", bytes);
    // The first large allocation reads the file; the second, taking its lines in, fails.
    FailLargeAllocation(2);
    files.LoadAppointments(state);
    EXPECT_EQ(BoxTexts(), std::vector<std::string> { "Error 75 loading data.\r\nPath/File access error (too large for "
                                                     "the memory left to read it)" });
    EXPECT_EQ(state.AppointmentCount, 0);

    Append("First", "", "08:00", "01/02/2004");
    FailLargeAllocation(2);
    EXPECT_TRUE(files.SaveAppointments(state));
    EXPECT_TRUE(folder.Read("Appointments.txt") == bytes);
    EXPECT_EQ(folder.Read(sideFile), first);
    EXPECT_EQ(Descriptions(), std::vector<std::string> { "First" });

    EXPECT_TRUE(files.SaveAppointments(state));
    EXPECT_TRUE(folder.Read("Appointments.txt") == good + first + broken + std::string(LargeAllocation, 'x'));
}

TEST_F(UnreadableFile, ASideFileThatMemoryCannotHoldIsLeftAsItIs)
{
    folder.Write("Appointments.txt", first);
    const std::string side = second + broken + std::string(LargeAllocation, 'x');
    folder.Write(sideFile, side);
    // As above, for the side file.
    FailLargeAllocation(2);
    files.LoadAppointments(state);
    EXPECT_EQ(BoxTexts(), std::vector<std::string> { "Error 75 loading data.\r\nPath/File access error "
                                                     "(Appointments.unsaved.txt cannot be read)" });
    EXPECT_EQ(Descriptions(), std::vector<std::string> { "First" });
    EXPECT_TRUE(state.Unread.lines.empty());
    EXPECT_TRUE(files.SaveAppointments(state));
    EXPECT_TRUE(folder.Read(sideFile) == side);
}

TEST_F(UnreadableFile, AFileGoneMeanwhileIsWrittenAfresh)
{
    MakeUnreadable();
    files.LoadAppointments(state);
    Append("First", "", "08:00", "01/02/2004");
    files.SaveAppointments(state);
    std::filesystem::remove(folder / "Appointments.txt");
    EXPECT_TRUE(files.SaveAppointments(state));
    EXPECT_EQ(folder.Read("Appointments.txt"), first);
    EXPECT_FALSE(std::filesystem::exists(folder / sideFile));
}

} // namespace
} // namespace pebble::testing

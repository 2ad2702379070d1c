/*
 * Tests the journal kept in a file beside the appointments: a Run stands for one start of the
 * program, loading the data file and passing the table to the JournalFile, and each test checks
 * what a later Run over the same temporary folder finds.
 */
#include "core/journal/JournalFile.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "JournalFixture.h"
#include "core/journal/JournalledSave.h"
#include "core/store/DataFileNames.h"
#include "support/RecordingMessageBoxes.h"
#include "support/TempFolder.h"

namespace pebble {
namespace {

using testing::At;
using testing::CountingIdentities;
using testing::Line;
using testing::RecordingMessageBoxes;
using testing::TempFolder;

const Date now = At(2004, 9, 1, 8, 0);

class JournalFileTest : public ::testing::Test {
protected:
    // A run of the program on the folder: the table loaded and the journal told so.
    struct Run {
        explicit Run(const TempFolder& folder, IdentitySource ids = RandomIdentity)
            : files(folder.Path(), boxes)
            , journal(folder.Path(), std::move(ids))
        {
            files.LoadAppointments(state);
            journal.Loaded(state, now);
        }

        // boxes is declared before files, so it is built first and files is handed an object that
        // already exists.
        RecordingMessageBoxes boxes;
        DataFiles files;
        JournalFile journal;
        JournalState state;
    };

    TempFolder folder;
};

TEST_F(JournalFileTest, IdentitiesSeriesAndStepsSurviveARestartInAPrivateFile)
{
    folder.Write(AppointmentsFileName, Line("12:00 07/09/2004", "Lunch") + "\r\n");
    std::string lunch;
    {
        Run first(folder);
        lunch = first.journal.Journal().IdentityOf(0);
        for (const char* day : { "06", "13", "20" })
            AppendAppointmentFromFileLine(first.state, Line("19:00 " + std::string(day) + "/09/2004", "Choir"));
        first.journal.Journal().Record(first.state, AppendedSince(first.state, 1), now);
        // The three Choir lines are recorded as one addition, and saving those appended rows must
        // succeed.
        ASSERT_TRUE(SaveJournalled(first.files, first.journal, first.state, AppendedSince(first.state, 1), now).saved);
    }
    struct stat status {};
    ASSERT_EQ(::stat((folder / JournalFileName).c_str(), &status), 0);
    // The journal file must be readable and writable by its owner alone.
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    Run second(folder);
    EXPECT_EQ(second.journal.Journal().IdentityOf(0), lunch);
    // After the restart row 0 has the same identity, row 2 is known to be in a series, and the
    // addition is still there to undo.
    EXPECT_TRUE(second.journal.Journal().InSeries(second.state, 2));
    std::string said;
    ASSERT_TRUE(second.journal.Journal().Undo(second.state, said));
    EXPECT_EQ(said, "Undid adding a series of 3 \"Choir\".");
}

TEST_F(JournalFileTest, AMissingOrUnreadableJournalOnlyMeansNewIdentitiesAndNoRecords)
{
    // The empty entry means no journal file at all; the other two are a header followed by a row
    // whose field is not hex, and text of another kind.
    for (const char* journal : { "", "pebbleJOURNAL journal 1\nrow\tnot hex\tid\n", "something else" }) {
        folder.Write(AppointmentsFileName, Line("19:00 06/09/2004", "Choir") + "\r\n" + Line("19:00 13/09/2004", "Choir") + "\r\n");
        if (*journal != '\0')
            folder.Write(JournalFileName, journal);
        else
            std::filesystem::remove(folder / JournalFileName);
        Run run(folder, CountingIdentities());
        // None of these shows a message box; the rows simply get new identities, row 1 the second.
        EXPECT_TRUE(run.boxes.shown.empty());
        EXPECT_EQ(run.journal.Journal().IdentityOf(1), "id2");
        EXPECT_EQ(run.journal.Journal().SeriesOf(0), nullptr);
        // "All like this" stands in for the record.
        EXPECT_TRUE(run.journal.Journal().InSeries(run.state, 0));
    }
}

TEST_F(JournalFileTest, AJournalAnotherProgramWroteIsReadAtTheNextLoad)
{
    folder.Write(AppointmentsFileName, Line("12:00 07/09/2004", "Lunch") + "\r\n");
    Run tray(folder);
    {
        Run command(folder);
        AppendAppointmentFromFileLine(command.state, Line("19:00 06/09/2004", "Choir"));
        command.journal.Journal().Record(command.state, AppendedSince(command.state, 1), now);
        ASSERT_TRUE(SaveJournalled(command.files, command.journal, command.state, AppendedSince(command.state, 1), now).saved);
    }
    // tray loaded before command wrote; loading again picks up command's journal, so tray can undo
    // command's addition.
    tray.files.LoadAppointments(tray.state);
    tray.journal.Loaded(tray.state, now);
    std::string said;
    ASSERT_TRUE(tray.journal.Journal().Undo(tray.state, said));
    EXPECT_EQ(said, "Undid adding \"Choir\".");
}

} // namespace
} // namespace pebble

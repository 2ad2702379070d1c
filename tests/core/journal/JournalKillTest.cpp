// A child process changes, undoes and redoes appointments without pause and
// is killed at a random instant, 200 times: every time the data file and the
// journal must agree once loaded, and the last step must still undo.

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "JournalFixture.h"
#include "core/journal/JournalFile.h"
#include "core/journal/JournalledSave.h"
#include "core/store/DataFileNames.h"
#include "core/store/DataFiles.h"
#include "support/RecordingMessageBoxes.h"
#include "support/TempFolder.h"

namespace pebble {
namespace {

using testing::At;
using testing::Line;
using testing::RecordingMessageBoxes;
using testing::TempFolder;

const Date now = At(2004, 3, 1, 8, 0);

// Runs in the forked child: loads the folder, writes one byte to ready once loaded, then changes,
// undoes and redoes until killed, saving after each step that gave a change.
[[noreturn]] void ChangeForever(const std::filesystem::path& folder, int ready)
{
    RecordingMessageBoxes boxes;
    DataFiles files(folder, boxes);
    JournalFile journal(folder);
    JournalState state;
    files.LoadAppointments(state);
    journal.Loaded(state, now);
    const char byte = 1;
    // _exit ends the child without running the exit handlers and flushes it inherited from the
    // parent through fork.
    if (::write(ready, &byte, 1) != 1)
        ::_exit(1);
    for (int round = 0;; ++round) {
        std::optional<TableChange> change;
        std::string said;
        // Rounds cycle through adding a line, changing the place of a whole series, undoing and
        // redoing; a round whose call gives no change saves nothing.
        switch (round % 4) {
        case 0: {
            const int count = state.AppointmentCount;
            AppendAppointmentFromFileLine(state, Line("10:00 05/03/2004", "Added " + std::to_string(round)));
            journal.Journal().Record(state, AppendedSince(state, count), now);
            change = AppendedSince(state, count);
            break;
        }
        case 1: {
            AppointmentEdit edit;
            edit.Place = "Room " + std::to_string(round);
            change = journal.Journal().Change(state, round % state.AppointmentCount, SeriesScope::WholeSeries, edit, now, said);
            break;
        }
        case 2:
            change = journal.Journal().Undo(state, said);
            break;
        default:
            change = journal.Journal().Redo(state, said);
        }
        if (change)
            SaveJournalled(files, journal, state, *change, now);
    }
}

TEST(JournalKillTest, AKillAtAnyInstantOfASaveLeavesTheJournalAndTheFileAgreeing)
{
    std::mt19937_64 random(7);
    int landed = 0;
    int takenBack = 0;
    for (int kill = 0; kill < 200; ++kill) {
        TempFolder folder;
        std::string lines;
        // Sixty lines alternating between two days make many identical lines and look-alike
        // series.
        for (int i = 0; i < 60; ++i)
            lines += Line("09:30 " + std::string(i % 2 == 0 ? "12" : "13") + "/03/2004", "Weekly", "Hall") + "\r\n";
        folder.Write(AppointmentsFileName, lines);
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            ChangeForever(folder.Path(), pipe[1]);
        ::close(pipe[1]);
        char byte = 0;
        // Waiting for the byte keeps the kill from landing before the child has loaded; the pause
        // of 0 to 20 ms then lands it at a random moment.
        ASSERT_EQ(::read(pipe[0], &byte, 1), 1);
        ::close(pipe[0]);
        ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 20000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // The child must have died from the signal, not exited.
        ASSERT_TRUE(WIFSIGNALED(status)) << "kill " << kill;

        RecordingMessageBoxes boxes;
        DataFiles files(folder.Path(), boxes);
        JournalState state;
        files.LoadAppointments(state);
        EXPECT_TRUE(boxes.shown.empty()) << "kill " << kill;
        // The journal is read straight from its file text, with the steps on disk as its shelf,
        // the way a new start would find them.
        std::optional<ChangeJournal> journal = ChangeJournal::FromText(folder.Read(JournalFileName));
        ASSERT_TRUE(journal) << "kill " << kill;
        StepFiles steps(folder / StepsFolderName);
        journal->UseShelf(&steps);
        // WaitingForSave tells whether a step was pending when the child died; SettleAfterKill
        // returns true when it took that step back, and landed counts the pending steps it kept.
        const bool waiting = journal->WaitingForSave() != ChangeJournal::Pending::None;
        const bool back = journal->SettleAfterKill(state);
        landed += waiting && !back ? 1 : 0;
        takenBack += back ? 1 : 0;
        EXPECT_FALSE(journal->Match(state)) << "kill " << kill << ": a line of the file has no identity, or one has no line";
        std::string said;
        // Undo is tried only when a step is left, and must then succeed.
        if (journal->UndoCount() > 0) {
            EXPECT_TRUE(journal->Undo(state, said)) << "kill " << kill << ": " << said;
        }
    }
    // The kills landed inside saves, on either side of the data file's replacement.
    EXPECT_GT(landed, 0);
    EXPECT_GT(takenBack, 0);
}

} // namespace
} // namespace pebble

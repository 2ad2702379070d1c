#include "DataFilesFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "core/store/TableChange.h"
#include "core/store/WholeFiles.h"
#include "support/OutsideWrites.h"

namespace pebble::testing {
namespace {

namespace fs = std::filesystem;

const std::string dentist = "09:00 01/02/2004 Dentist @  @ False @ False @ False @ False @ False\r\n";
// As long as the dentist's line, so that an edit in place keeps the size.
const std::string barbers = "09:00 01/02/2004 Barbers @  @ False @ False @ False @ False @ False\r\n";
const std::string meeting = "14:00 01/02/2004 Meeting @  @ False @ False @ False @ False @ False\r\n";
const std::string ours = "10:00 01/02/2004 Ours @  @ False @ False @ False @ False @ False\r\n";

class OutsideEdits : public DataFilesTest {
protected:
    std::vector<std::string> Descriptions() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < state.AppointmentCount; ++i)
            texts.push_back(state.AppointmentTable[i].Description + (state.AppointmentTable[i].Deleted ? " (x)" : ""));
        return texts;
    }

    // Appends ours and saves it, as the add dialog does.
    bool SaveOurs()
    {
        const int before = state.AppointmentCount;
        Append("Ours", "", "10:00", "01/02/2004");
        return files.SaveAppointments(state, AppendedSince(state, before));
    }
};

TEST_F(OutsideEdits, AnEditSinceOurLoadIsLoadedBeforeOurSaveAndBothAppointmentsAreKept)
{
    struct Case {
        const char* what;
        const char* place; // where the file's bytes are, Appointments.txt or the target of a link to it
        void (*edit)(const fs::path&, const std::string&);
    };
    const Case cases[] = {
        { "replaced by a rename", "Appointments.txt", ReplaceByRename },
        { "written in place, same size, a second later", "Appointments.txt", WriteInPlaceOneSecondLater },
        { "a link's target replaced", "synced/journal.txt", ReplaceByRename },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder caseFolder;
        DataFiles caseFiles { caseFolder.Path(), boxes };
        state = {};
        fs::create_directory(caseFolder / "synced");
        caseFolder.Write(c.place, dentist);
        if (fs::path(c.place) != "Appointments.txt")
            fs::create_symlink(c.place, caseFolder / "Appointments.txt");
        caseFiles.LoadAppointments(state);

        c.edit(caseFolder / c.place, barbers);
        const int before = state.AppointmentCount;
        Append("Ours", "", "10:00", "01/02/2004");
        EXPECT_TRUE(caseFiles.SaveAppointments(state, AppendedSince(state, before)));
        EXPECT_EQ(caseFolder.Read(c.place), barbers + ours);
        EXPECT_EQ(Descriptions(), (std::vector<std::string> { "Barbers", "Ours" }));
        EXPECT_EQ(caseFiles.LoadCount(), 2u);

        // Our own save is no change.
        EXPECT_FALSE(caseFiles.LoadAppointmentsIfChanged(state));
        EXPECT_TRUE(caseFiles.SaveAppointments(state));
        EXPECT_EQ(caseFiles.LoadCount(), 2u);
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(OutsideEdits, ADeletionIsMadeAgainOnTheAppointmentItChoseWhereverTheEditPutIt)
{
    folder.Write("Appointments.txt", dentist + barbers);
    files.LoadAppointments(state);
    ReplaceByRename(folder / "Appointments.txt", meeting + dentist + barbers);

    const TableChange deletion = DeletionOf(state, 1);
    state.AppointmentTable[1].Deleted = True;
    EXPECT_TRUE(files.SaveAppointments(state, deletion));
    EXPECT_EQ(folder.Read("Appointments.txt"), meeting + dentist);
}

TEST_F(OutsideEdits, AFileRemovedOutsideIsNotLoadedAndTheNextSaveWritesTheTableAgain)
{
    folder.Write("Appointments.txt", dentist);
    files.LoadAppointments(state);
    fs::remove(folder / "Appointments.txt");
    EXPECT_FALSE(files.LoadAppointmentsIfChanged(state));
    EXPECT_EQ(Descriptions(), std::vector<std::string> { "Dentist" });
    EXPECT_TRUE(SaveOurs());
    EXPECT_EQ(folder.Read("Appointments.txt"), dentist + ours);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(OutsideEdits, WhatAFailedSaveCouldNotWriteOutlivesTheNextLoadAndAFailedDeletionIsTakenBack)
{
    folder.Write("Appointments.txt", dentist);
    files.LoadAppointments(state);
    fs::remove_all(folder.Path());
    EXPECT_FALSE(SaveOurs());
    state.AppointmentTable[0].Deleted = True;
    EXPECT_FALSE(files.SaveAppointments(state, DeletionOf(state, 0)));
    EXPECT_EQ(Descriptions(), (std::vector<std::string> { "Dentist", "Ours" }));

    fs::create_directory(folder.Path());
    folder.Write("Appointments.txt", barbers);
    EXPECT_TRUE(files.LoadAppointmentsIfChanged(state));
    EXPECT_EQ(Descriptions(), (std::vector<std::string> { "Barbers", "Ours" }));
    EXPECT_TRUE(files.SaveAppointments(state));
    EXPECT_EQ(folder.Read("Appointments.txt"), barbers + ours);
}

// A slow disk keeps a save between its rename and its look at the file for a
// while; whatever another program writes there is theirs, not ours.
TEST_F(OutsideEdits, AWriteJustAfterOurRenameIsLoadedAndKept)
{
    struct Case {
        const char* what;
        void (*edit)(const fs::path&);
        std::string edited;
    };
    const Case cases[] = {
        { "appended in place",
            [](const fs::path& file) { std::ofstream(file, std::ios::binary | std::ios::app) << meeting; },
            dentist + ours + meeting },
        { "replaced by a rename", [](const fs::path& file) { ReplaceByRename(file, barbers + ours); },
            barbers + ours },
        { "rewritten to the same size", [](const fs::path& file) { WriteInPlaceOneSecondLater(file, barbers + ours); },
            barbers + ours },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder caseFolder;
        DataFiles caseFiles { caseFolder.Path(), boxes };
        state = {};
        caseFolder.Write("Appointments.txt", dentist);
        caseFiles.LoadAppointments(state);
        bool edited = false;
        caseFiles.AfterEachReplace([&] {
            if (!std::exchange(edited, true))
                c.edit(caseFolder / "Appointments.txt");
        });
        const int before = state.AppointmentCount;
        Append("Ours", "", "10:00", "01/02/2004");
        EXPECT_TRUE(caseFiles.SaveAppointments(state, AppendedSince(state, before)));
        EXPECT_EQ(caseFolder.Read("Appointments.txt"), c.edited);

        EXPECT_TRUE(caseFiles.LoadAppointmentsIfChanged(state));
        EXPECT_TRUE(caseFiles.SaveAppointments(state));
        EXPECT_EQ(caseFolder.Read("Appointments.txt"), c.edited);
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST(ReplaceWholeFileIf, WhenToldNoJustBeforeTheRenameTheOldFileStaysAndNothingIsLeft)
{
    TempFolder folder;
    folder.Write("Appointments.txt", dentist);
    const auto entries = [&] { return std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()); };
    long entriesWhenAsked = 0;
    EXPECT_FALSE(ReplaceWholeFileIf(folder / "Appointments.txt", ours, [&] {
        entriesWhenAsked = entries();
        return false;
    }));
    EXPECT_EQ(entriesWhenAsked, 2);
    EXPECT_EQ(folder.Read("Appointments.txt"), dentist);
    EXPECT_EQ(entries(), 1);
}

} // namespace
} // namespace pebble::testing

/*
 * Exercises the owner's changes to the appointment table: editing part of a weekly series,
 * deleting into the trash and restoring from it, and importing a calendar file, together with the
 * undo journal each change adds a step to. The fixture writes one lunch line and loads it, and
 * AddWeeklyChoir appends three weekly lines and saves them as one addition, as the add dialog
 * does. After each step the test reads Appointments.txt whole and compares it with lines built by
 * Choir, so a field out of place anywhere fails the check. The second namespace block adds the
 * import tests on the same fixture.
 */
#include "app/owner/HiddenFrm.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "core/reminders/ReminderStateFile.h"
#include "core/shell/ImportCommand.h"
#include "core/shell/UndoCommand.h"
#include "core/store/AppointmentFileLine.h"
#include "core/store/DataFileNames.h"
#include "support/RecordingMessageBoxes.h"
#include "support/OutsideWrites.h"
#include "support/RecordingTray.h"
#include "support/SetClock.h"
#include "support/TempFolder.h"

namespace pebble {
namespace {

using namespace testing;

const std::string lunch = "12:00 07/09/2004 Lunch @  @ False @ False @ False @ False @ True\r\n";

std::string Choir(const std::string& day, const std::string& description = "Choir", const std::string& time = "19:00")
{
    // A line for that day in September 2004 at the hall; the description and time vary so a
    // changed line can be built too.
    return time + " " + day + "/09/2004 " + description + " @ Hall @ False @ False @ False @ False @ True\r\n";
}

class HiddenFrmChangeTest : public ::testing::Test {
protected:
    HiddenFrmChangeTest()
    {
        folder.Write(AppointmentsFileName, lunch);
        folder.Write(OptionsFileName, " 0\r\n 2\r\n");
        owner.Load();
    }

    // What the add dialog does with a weekly series confirmed in the recurrence dialog.
    void AddWeeklyChoir()
    {
        // Rows from this count on are the new ones, so the save below covers exactly the three
        // choir rows.
        const int before = state.AppointmentCount;
        for (const char* day : { "06", "13", "20" })
            AppendAppointmentFromFileLine(state, Choir(day).substr(0, Choir(day).size() - 2));
        // Saved as one change, the three rows become one journal step, undone as "adding a series
        // of 3".
        ASSERT_TRUE(owner.SaveAppointments(AppendedSince(state, before)));
    }

    std::string File() { return folder.Read(AppointmentsFileName); }

    bool Import(const std::string& calendar)
    {
        folder.Write("in.ics", calendar);
        return owner.ImportCalendarFile((folder / "in.ics").string());
    }

    TempFolder folder;
    JournalState state;
    SetClock clock { *Date::FromParts(2004, 9, 1, 8, 0) };
    RecordingMessageBoxes boxes;
    std::vector<std::string> log;
    RecordingTray tray { log, 1 };
    HiddenFrm owner { state, clock, boxes, tray, folder.Path(), folder / ReminderStateFileName };
};

TEST_F(HiddenFrmChangeTest, TheAddDialogsSeriesIsChangedFromAnOccurrenceOnAndTakenBack)
{
    AddWeeklyChoir();
    EXPECT_FALSE(owner.InSeries(0));
    EXPECT_TRUE(owner.InSeries(2));
    // Rows are 0 lunch, then 1, 2 and 3 for the 6th, 13th and 20th; from row 2 on means the 13th
    // and the 20th.
    EXPECT_EQ(owner.RowsInScope(2, SeriesScope::ThisAndFollowing), (std::vector<int> { 2, 3 }));

    QSignalSpy changed(&owner, &HiddenFrm::TableChanged);
    AppointmentEdit edit;
    edit.Description = "Choir rehearsal";
    // 1800 seconds is half an hour: 19:00 becomes 19:30.
    edit.MoveSeconds = 1800;
    ASSERT_TRUE(owner.ChangeAppointments(2, SeriesScope::ThisAndFollowing, edit));
    EXPECT_EQ(changed.count(), 1);
    const std::string changedFile
        = lunch + Choir("06") + Choir("13", "Choir rehearsal", "19:30") + Choir("20", "Choir rehearsal", "19:30");
    EXPECT_EQ(File(), changedFile);
    // Once the 13th and 20th are changed, the 6th is a series of one.
    EXPECT_EQ(owner.RowsInScope(1, SeriesScope::WholeSeries), std::vector<int> { 1 });

    // The message counts the two rows and quotes the description from before the change.
    EXPECT_EQ(owner.Undo(), "Undid changing 2 appointments like \"Choir\".");
    EXPECT_EQ(File(), lunch + Choir("06") + Choir("13") + Choir("20"));
    EXPECT_EQ(owner.Redo(), "Redid changing 2 appointments like \"Choir\".");
    EXPECT_EQ(File(), changedFile);
    EXPECT_EQ(owner.Undo(), "Undid changing 2 appointments like \"Choir\".");
    EXPECT_EQ(owner.Undo(), "Undid adding a series of 3 \"Choir\".");
    EXPECT_EQ(File(), lunch);
    EXPECT_EQ(owner.Undo(), "Nothing to undo.");
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(HiddenFrmChangeTest, AChangeFindsItsAppointmentAfterAnOutsideEditAndRefusesAnAt)
{
    AddWeeklyChoir();
    // Someone puts a line before the choir's: row 2 is now the 6th.
    folder.Write(AppointmentsFileName, Choir("01", "Meeting") + File());
    AppointmentEdit edit;
    edit.Place = "Church";
    // The owner looks for the 13th's line again, so the changed line is the 13th even though it is
    // now the file's fourth line.
    ASSERT_TRUE(owner.ChangeAppointments(2, SeriesScope::OnlyThis, edit));
    EXPECT_EQ(File(), Choir("01", "Meeting") + lunch + Choir("06") + "19:00 13/09/2004 Choir @ Church @ False @ False @ False @ False @ True\r\n" + Choir("20"));

    // '@' separates the fields of a line, so a place holding it is refused with a box.
    edit.Place = "Hall @ 5";
    EXPECT_FALSE(owner.ChangeAppointments(3, SeriesScope::WholeSeries, edit));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "pebbleJOURNAL");
    EXPECT_EQ(boxes.shown[0].text, "You may not use the '@' character");
}

TEST_F(HiddenFrmChangeTest, DeletedAppointmentsGoToTheTrashAndComeBackAsAnOrdinaryWrite)
{
    AddWeeklyChoir();
    // Row 1 with the whole series takes all three choir lines, leaving lunch.
    ASSERT_TRUE(owner.DeleteAppointments({ 1 }, SeriesScope::WholeSeries));
    EXPECT_EQ(File(), lunch);
    ASSERT_EQ(owner.Trash().size(), 3u);
    EXPECT_EQ(owner.Trash()[0].deletedAt, clock.Now());
    // Trash index 2 is the third deleted, the 20th, which goes back alone.
    ASSERT_TRUE(owner.RestoreFromTrash({ 2 }));
    EXPECT_EQ(File(), lunch + Choir("20"));
    EXPECT_EQ(owner.Trash().size(), 2u);
    // A restored appointment is one of its own.
    EXPECT_FALSE(owner.InSeries(1));
    EXPECT_EQ(owner.Undo(), "Undid restoring \"Choir\".");
    EXPECT_EQ(File(), lunch);
}

TEST_F(HiddenFrmChangeTest, AnUndoFromTheCommandLineIsPartOfTheRunningProgramsJournal)
{
    AddWeeklyChoir();
    ASSERT_TRUE(owner.DeleteAppointments({ 0 }, SeriesScope::OnlyThis));
    // The command-line undo works on the same folder and takes back the deletion, the last step.
    const CommandOutput undone = UndoCommand(folder.Path(), clock.Now());
    EXPECT_EQ(undone.standardOutput, "Undid deleting \"Lunch\".\n");
    // After reloading, the owner's own journal goes on from the step before the one the command
    // line undid.
    ASSERT_TRUE(owner.LoadAppointmentsIfChanged());
    EXPECT_EQ(owner.Undo(), "Undid adding a series of 3 \"Choir\".");
    EXPECT_EQ(File(), lunch);
    EXPECT_EQ(owner.Redo(), "Redid adding a series of 3 \"Choir\".");
    EXPECT_EQ(owner.Redo(), "Redid deleting \"Lunch\".");
    EXPECT_EQ(File(), Choir("06") + Choir("13") + Choir("20"));
}

TEST_F(HiddenFrmChangeTest, ADeletionFromTheDeleteDialogWhoseSaveFailedIsNoStep)
{
    AddWeeklyChoir();
    // The change is taken before the row is marked deleted, as the delete dialog does.
    const TableChange deletion = DeletionOf(state, 2);
    state.AppointmentTable[2].Deleted = True;
    // With the folder gone the save must fail.
    std::filesystem::remove_all(folder.Path());
    EXPECT_FALSE(owner.SaveAppointments(deletion));
    // The failed save clears the mark again, so the row stays in the table and in its series.
    ASSERT_EQ(state.AppointmentTable[2].Deleted, False);
    EXPECT_TRUE(owner.Trash().empty());
    EXPECT_EQ(owner.RowsInScope(2, SeriesScope::WholeSeries), (std::vector<int> { 1, 2, 3 }));
    // Only the addition is left to undo.
    EXPECT_EQ(owner.Journal().UndoCount(), 1u);
}

} // namespace
} // namespace pebble

namespace pebble {
namespace {

// Two events: the dentist one with an alarm, and a walk that the outside edit below has already
// put in the file.
const std::string importedCalendar = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:test\r\n"
                                     "BEGIN:VEVENT\r\nUID:a\r\nDTSTART:20040910T090000\r\nSUMMARY:Dentist\r\n"
                                     "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT10M\r\nEND:VALARM\r\nEND:VEVENT\r\n"
                                     "BEGIN:VEVENT\r\nUID:b\r\nDTSTART:20040911T100000\r\nSUMMARY:Walk\r\nEND:VEVENT\r\n"
                                     "END:VCALENDAR\r\n";
const std::string dentist = "09:00 10/09/2004 Dentist @  @ False @ False @ False @ False @ False\r\n";
const std::string walk = "10:00 11/09/2004 Walk @  @ False @ False @ False @ False @ False\r\n";

// An outside edit meanwhile is loaded first, so that what it added is not
// added twice; the import is one step.
TEST_F(HiddenFrmChangeTest, AnImportAddsAfterAnOutsideEditInOneStepThatUndoTakesBack)
{
    const std::string edited = lunch + walk;
    // Dated a second later, the write is seen as a change by the check the import makes first.
    WriteInPlaceOneSecondLater(folder / AppointmentsFileName, edited);
    QSignalSpy changed(&owner, &HiddenFrm::TableChanged);

    ASSERT_TRUE(Import(importedCalendar));
    // The walk was already loaded, so only the dentist is appended after it.
    EXPECT_EQ(File(), edited + dentist);
    EXPECT_GE(changed.count(), 1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "pebbleJOURNAL");
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Information);
    EXPECT_TRUE(boxes.shown[0].text.starts_with("2 events, 1 appointment added, 1 was there already; 1 note\n\n"))
        << boxes.shown[0].text;
    EXPECT_NE(boxes.shown[0].text.find("Dentist"), std::string::npos);

    EXPECT_EQ(owner.Undo(), "Undid importing 1 appointment.");
    EXPECT_EQ(File(), edited);
    // Undo takes back only the import: the lunch and the walk remain.
    EXPECT_EQ(state.AppointmentCount, 2);

    // Imported twice, the file adds nothing the second time and no step.
    ASSERT_TRUE(Import(importedCalendar));
    // A third import finds everything there, returns false and adds no step, so the next undo
    // takes back the second import.
    EXPECT_FALSE(Import(importedCalendar));
    EXPECT_EQ(boxes.shown.back().text.substr(0, boxes.shown.back().text.find(';')),
        "2 events, nothing added: the file was imported before");
    EXPECT_EQ(File(), edited + dentist);
    EXPECT_EQ(owner.Undo(), "Undid importing 1 appointment.");
    EXPECT_EQ(File(), edited);
}

TEST_F(HiddenFrmChangeTest, AFileThatCannotBeImportedChangesNothingAndSaysWhyAsTheCommandLine)
{
    // A file that does not exist, one with no calendar in it, and a calendar cut 30 characters
    // short of its end.
    const std::pair<const char*, std::string> files[] = {
        { "missing.ics", "" },
        { "notes.ics", "Dentist on Friday\r\n" },
        { "cut.ics", importedCalendar.substr(0, importedCalendar.size() - 30) },
    };
    for (const auto& [name, text] : files) {
        const std::string file = (folder / name).string();
        // The missing file's text is empty, so nothing is written and the file stays missing.
        if (!text.empty())
            folder.Write(name, text);
        QSignalSpy changed(&owner, &HiddenFrm::TableChanged);
        boxes.shown.clear();
        EXPECT_FALSE(owner.ImportCalendarFile(file));
        ASSERT_EQ(boxes.shown.size(), 1u) << name;
        EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Warning);
        // The box holds the command line's error text without its program prefix and final
        // newline.
        EXPECT_EQ("pebbleJOURNAL: " + boxes.shown[0].text + "\n", ImportCommand(folder.Path(), file, clock.Now()).errorOutput);
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(File(), lunch);
    }
}

} // namespace
} // namespace pebble

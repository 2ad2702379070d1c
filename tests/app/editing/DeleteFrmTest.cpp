/*
 * Checks the delete dialog: which rows it lists and in what order, and the confirmation, series
 * question, tray balloon and file write that follow a Delete. Each test loads Appointments.txt
 * through the owner, builds the dialog on the owner, selects rows through the list's selection
 * model, and clicks buttons by object name. It then compares the file's bytes with the table
 * slots, where deleted slots are marked by TableDescriptions. Some tests make the file unreadable,
 * unwritable or changed on disk to check what a delete keeps.
 */
#include "app/editing/DeleteFrm.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <gtest/gtest.h>

#include "app/editing/AddFrmFixture.h"
#include "app/editing/SeriesQuestion.h"
#include "app/owner/HiddenFrm.h"
#include "core/store/AppointmentTable.h"
#include "support/OutsideWrites.h"
#include "support/OwnerWindow.h"
#include "support/WhileModalOpen.h"

namespace pebble {
namespace {

// The lines carry no line ends; Lines adds a CRLF after each, including the last.
const std::string dentist = "09:30 12/03/2024 Dentist @ High Street @ True @ False @ False @ True @ False";
const std::string meeting = "14:00 11/03/2024 Team meeting @  @ False @ False @ False @ False @ True";
const std::string yoga1 = "18:00 04/03/2024 Yoga @ Gym @ False @ True @ False @ False @ False";
const std::string yoga2 = "18:00 11/03/2024 Yoga @ Gym @ False @ True @ False @ False @ False";
const std::string yoga3 = "18:00 18/03/2024 Yoga @ Gym @ False @ True @ False @ False @ False";
// "maybe" in a reminder field makes this line unreadable.
const std::string unreadable = "10:00 14/03/2024 Lost @ Found @ maybe @ False @ False @ False @ False";

std::string Lines(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

QString ShortDate(int year, int month, int day)
{
    // Built from the system locale, so the expected rows match whatever locale the test machine
    // runs in.
    return QLocale::system().toString(QDate(year, month, day), QLocale::ShortFormat);
}

class DeleteFrmTest : public ::testing::Test, protected testing::OwnerWindow {
protected:
    DeleteFrmTest()
        : OwnerWindow(*Date::FromParts(2024, 3, 12, 8, 0))
    {
    }

    void LoadFile(const std::string& bytes)
    {
        folder.Write("Appointments.txt", bytes);
        owner.LoadAppointments();
    }

    std::vector<std::string> TableDescriptions() const
    {
        std::vector<std::string> descriptions;
        for (int i = 0; i < state.AppointmentCount; ++i) {
            const Appointment& record = state.AppointmentTable[static_cast<std::size_t>(i)];
            // Deleted slots still count towards AppointmentCount and are shown with a mark.
            descriptions.push_back(record.Description + (record.Deleted == False ? "" : " (deleted)"));
        }
        return descriptions;
    }

    static QListView& List(DeleteFrm& frm) { return *frm.findChild<QListView*>("DeleteList"); }

    static QStringList Rows(DeleteFrm& frm)
    {
        QStringList rows;
        const QAbstractItemModel& model = *List(frm).model();
        for (int row = 0; row < model.rowCount(); ++row)
            rows << model.index(row, 0).data().toString();
        return rows;
    }

    static void Select(DeleteFrm& frm, int row)
    {
        QListView& list = List(frm);
        // This replaces any earlier selection, as a plain click would.
        list.selectionModel()->select(list.model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
    }

    static void Click(DeleteFrm& frm, const char* button) { frm.findChild<QPushButton*>(button)->click(); }

    // The series question, when it comes, answered with that button.
    static void AnswerSeries(const char* button)
    {
        testing::WhenShownModal<SeriesQuestion>(
            [button](SeriesQuestion& question) { question.findChild<QPushButton*>(button)->click(); }, false);
    }
};

TEST_F(DeleteFrmTest, RowsComeInTableOrderWithTheShortDate)
{
    LoadFile(Lines({ dentist, meeting }));
    // An appointment appended to the table after the load also gets a row, after the loaded ones.
    AppendAppointment(state, "Added", "", "08:00", "01/03/2024", {});

    DeleteFrm frm(owner);

    EXPECT_EQ(frm.windowTitle(), "Delete an Appointment");
    EXPECT_EQ(Rows(frm),
        (QStringList { "Dentist @ High Street (09:30) " + ShortDate(2024, 3, 12),
            "Team meeting (14:00) " + ShortDate(2024, 3, 11), "Added (08:00) " + ShortDate(2024, 3, 1) }));
    EXPECT_TRUE(List(frm).selectionModel()->selectedIndexes().isEmpty());
}

TEST_F(DeleteFrmTest, AListOfRowsHasACurrentRowThatNobodyChose)
{
    LoadFile(Lines({ dentist, meeting }));
    DeleteFrm filled(owner);
    // Row 0 is current without being selected, and only the selection counts as the user's choice.
    EXPECT_EQ(List(filled).currentIndex().row(), 0);
    EXPECT_TRUE(List(filled).selectionModel()->selectedIndexes().isEmpty());
    // Delete then has nothing to ask about and deletes nothing.
    Click(filled, "DeleteButt");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(TableDescriptions(), (std::vector<std::string> { "Dentist", "Team meeting" }));

    // With an empty file there are no rows, so there is no current index either.
    LoadFile("");
    DeleteFrm empty(owner);
    EXPECT_FALSE(List(empty).currentIndex().isValid());
}

TEST_F(DeleteFrmTest, OnlyThisDeletesTheChosenMemberOfASeriesNamedInTheQuestionAndTheDialogStaysOpen)
{
    LoadFile(Lines({ yoga1, dentist, yoga2, yoga3 }));
    DeleteFrm frm(owner);
    frm.show();

    // Row 2 is the 11 March yoga, which is the middle of its series.
    Select(frm, 2);
    AnswerSeries("OnlyThisButt");
    Click(frm, "DeleteButt");

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
        "Are you sure you want to delete this appointment?\r\n\r\nYoga @ Gym (18:00) on Monday, 11 March 2024");
    EXPECT_EQ(boxes.shown[0].title, "pebbleJOURNAL");
    EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::None);
    EXPECT_EQ(folder.Read("Appointments.txt"), Lines({ yoga1, dentist, yoga3 }));
    EXPECT_EQ(TableDescriptions(), (std::vector<std::string> { "Yoga", "Dentist", "Yoga" }));
    // The dialog stays open after a delete and lists the rows that remain.
    EXPECT_TRUE(frm.isVisible());
    EXPECT_EQ(Rows(frm).size(), 3);
    ASSERT_FALSE(tray.balloons.empty());
    EXPECT_EQ(tray.balloons.back().title, "Appointment deleted");
    EXPECT_EQ(tray.balloons.back().text, "Yoga @ Gym (18:00) on Monday, 11 March 2024");
}

TEST_F(DeleteFrmTest, ThisAndTheFollowingOnesGoTogetherAndSeveralChosenRowsAreNamed)
{
    LoadFile(Lines({ yoga1, dentist, yoga2, yoga3, meeting }));
    DeleteFrm frm(owner);
    frm.show();

    // From the 11 March yoga onwards, the 11 and 18 March lines go while 4 March stays.
    Select(frm, 2);
    AnswerSeries("FollowingButt");
    Click(frm, "DeleteButt");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text,
        "Are you sure you want to delete these 2 appointments?\r\n\r\nYoga @ Gym (18:00) on Monday, 11 March 2024\r\n"
        "Yoga @ Gym (18:00) on Monday, 18 March 2024");
    EXPECT_EQ(folder.Read("Appointments.txt"), Lines({ yoga1, dentist, meeting }));

    // Several rows at once, with Ctrl, are deleted as chosen, asking nothing of series.
    Select(frm, 0);
    List(frm).selectionModel()->select(List(frm).model()->index(2, 0), QItemSelectionModel::Select);
    // The Delete key on the list works just like the button.
    QTest::keyClick(&List(frm), Qt::Key_Delete);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[1].text,
        "Are you sure you want to delete these 2 appointments?\r\n\r\nYoga @ Gym (18:00) on Monday, 4 March 2024\r\n"
        "Team meeting (14:00) on Monday, 11 March 2024");
    EXPECT_EQ(folder.Read("Appointments.txt"), Lines({ dentist }));
    EXPECT_EQ(tray.balloons.back().title, "2 appointments deleted");
}

TEST_F(DeleteFrmTest, NoLeavesTableFileAndDialogAsTheyWere)
{
    LoadFile(Lines({ dentist, meeting }));
    DeleteFrm frm(owner);
    frm.show();
    Select(frm, 1);
    // The next box is answered No instead of the default answer.
    boxes.answers = { MessageAnswer::No };

    Click(frm, "DeleteButt");

    EXPECT_EQ(folder.Read("Appointments.txt"), Lines({ dentist, meeting }));
    EXPECT_EQ(TableDescriptions(), (std::vector<std::string> { "Dentist", "Team meeting" }));
    EXPECT_TRUE(frm.isVisible());
    const QModelIndexList selected = List(frm).selectionModel()->selectedIndexes();
    ASSERT_EQ(selected.size(), 1);
    // The selection survives a No, so the user can try again.
    EXPECT_EQ(selected[0].row(), 1);
}

// A save that fails must not cost the appointments that only the table
// holds, those added since the last save that reached the disk.
TEST_F(DeleteFrmTest, ASaveThatFailsKeepsWhatOnlyTheTableHolds)
{
    LoadFile(Lines({ dentist, meeting }));
    AppendAppointment(state, "Added", "", "08:00", "01/03/2024", {});
    DeleteFrm frm(owner);
    frm.show();
    Select(frm, 0);
    // With the folder gone, the save cannot reach the disk.
    std::filesystem::remove_all(folder.Path());

    Click(frm, "DeleteButt");

    ASSERT_EQ(boxes.shown.size(), 2u);
    // Box 0 is the confirmation and box 1 the error; only its first line, up to the first CR, is
    // compared.
    EXPECT_EQ(boxes.shown[1].text.substr(0, boxes.shown[1].text.find('\r')), "Error 76 saving data.");
    // The one added since, which only the table holds, is still there.
    EXPECT_EQ(TableDescriptions(), (std::vector<std::string> { "Team meeting", "Added" }));
}

// While Appointments.txt cannot be read the table holds only this run's
// appointments, and a delete must keep the others among them.
TEST_F(DeleteFrmTest, WhileTheFileCannotBeReadADeleteKeepsThisRunsOtherAppointments)
{
    // A directory in place of the file makes the load fail.
    std::filesystem::create_directory(folder / "Appointments.txt");
    owner.LoadAppointments();
    AppendAppointment(state, "First", "", "08:00", "01/03/2024", {});
    AppendAppointment(state, "Second", "", "09:00", "01/03/2024", {});
    DeleteFrm frm(owner);
    frm.show();
    Select(frm, 0);

    Click(frm, "DeleteButt");

    // First is gone and Second is kept, although the file could not be read.
    EXPECT_EQ(TableDescriptions(), (std::vector<std::string> { "Second" }));
    // The directory was not replaced by a written file.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "Appointments.txt"));
}

TEST_F(DeleteFrmTest, LinesKeptFromAnUnfinishedLoadSurviveADelete)
{
    // Loading stops at the unreadable line, so the table holds only the dentist and the meeting.
    LoadFile(Lines({ dentist, meeting, unreadable, yoga1 }));
    DeleteFrm frm(owner);
    frm.show();
    Select(frm, 0);
    Click(frm, "DeleteButt");
    // The lines after the stop are written back unchanged, behind the remaining meeting line.
    EXPECT_EQ(folder.Read("Appointments.txt"), Lines({ meeting, unreadable, yoga1 }));
    EXPECT_EQ(TableDescriptions(), (std::vector<std::string> { "Team meeting" }));
}

// The rows are table slots, and the file may change on disk between the
// choice and the Delete: the appointment chosen is the one deleted, the
// outside edit stays, and the rows show the file as it is afterwards.
TEST_F(DeleteFrmTest, AnOutsideEditBeforeTheDeleteKeepsItAndTheChosenAppointmentGoes)
{
    LoadFile(Lines({ dentist, meeting }));
    DeleteFrm frm(owner);
    frm.show();
    // Row 1 is the meeting, which becomes the third line once the outside edit prepends the 4
    // March yoga.
    Select(frm, 1);
    testing::ReplaceByRename(folder / "Appointments.txt", Lines({ yoga1, dentist, meeting }));

    Click(frm, "DeleteButt");
    EXPECT_EQ(folder.Read("Appointments.txt"), Lines({ yoga1, dentist }));
    EXPECT_EQ(TableDescriptions(), (std::vector<std::string> { "Yoga", "Dentist" }));
    // After the delete, the rows show the file's two remaining lines.
    EXPECT_EQ(Rows(frm).size(), 2);
}

TEST_F(DeleteFrmTest, EnterClosesEscapeDoesNothing)
{
    LoadFile(Lines({ dentist }));
    DeleteFrm frm(owner);
    frm.show();
    List(frm).setFocus();
    // Escape first, which must leave the dialog open, then Return, which closes it; the keys go
    // straight to the list.
    for (const Qt::Key key : { Qt::Key_Escape, Qt::Key_Return }) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&List(frm), &press);
        EXPECT_EQ(frm.isVisible(), key == Qt::Key_Escape);
    }
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(state.AppointmentCount, 1);
}

// The command again opens no second dialog; Quit closes down at once, but
// the run ends only when the dialog has closed.
TEST_F(DeleteFrmTest, MenuCommandsWhileTheDialogIsOpen)
{
    folder.Write("Appointments.txt", Lines({ dentist }));
    owner.Load();
    const auto open = [this] { ShowDeleteFrm(owner); };
    // Giving the command a second time while the dialog is open must leave only one dialog.
    EXPECT_EQ(testing::WindowsAfterSecondOpening<DeleteFrm>(open, "CloseButt"), 1);
    const testing::RunEnd ended = testing::QuitWhileOpen<DeleteFrm>(owner, open, "CloseButt");
    // Quit does not end the run while the dialog is open, only after it closes.
    EXPECT_FALSE(ended.whileOpen);
    EXPECT_TRUE(ended.afterClose);
}

} // namespace
} // namespace pebble

/*
 * Checks how saving from the add form ends: a save that fails because the data folder is gone, a
 * series cut short by a full appointment table, ShowAddFrm returning only once the form is
 * destroyed, a quit that arrives while the form is open, and the form's parent being deleted while
 * it is modal. Tests type into DescText and confirm with Return. They then compare the
 * appointments file and the recorded message boxes.
 */
#include "core/editing/CreationMessage.h"
#include "core/store/AppointmentTable.h"
#include "support/WhileModalOpen.h"
#include "AddFrmFixture.h"

namespace pebble::testing {
namespace {

using SaveFromAddFrmTest = AddFrmTest;

// This is the line written for "Dentist" on the form's default day and time.
const std::string dentistLine = "09:00 09/09/2004 Dentist @  @ False @ False @ False @ False @ False\r\n";

TEST_F(SaveFromAddFrmTest, AFailedSaveShowsTheStoresBoxAndTheNextSaveWritesTheAppointment)
{
    // With the folder removed, writing the file fails, but the form still closes.
    std::filesystem::remove_all(folder.Path());
    Open();
    QTest::keyClicks(&DescText(), "Dentist");
    Press(Qt::Key_Return);

    ASSERT_EQ(boxes.shown.size(), 1u);
    // Only the first 22 characters of the error text are compared.
    EXPECT_EQ(boxes.shown[0].text.substr(0, 22), "Error 76 saving data.\r");
    EXPECT_EQ(boxes.shown[0].title, "pebbleJournal");
    EXPECT_FALSE(dialog->isVisible());
    // The appointment stays in memory despite the failed write, so the later SaveAppointments
    // writes it once the folder exists again.
    EXPECT_EQ(state.AppointmentCount, 1);

    std::filesystem::create_directory(folder.Path());
    owner.SaveAppointments();
    EXPECT_EQ(AppointmentsFile(), dentistLine);
}

TEST_F(SaveFromAddFrmTest, ASeriesCutShortByAFullTableKeepsWhatWasMadeAndSaysSo)
{
    // Only two places are left in the table, so a series running to 30 September stops after two
    // days.
    for (int i = 0; i < MaxAppointmentCount - 2; ++i)
        AppendAppointment(state, "Filler", "", "08:00", " 01/01/2004", {});
    Open();
    QTest::keyClicks(&DescText(), "Dentist");
    Recur([](RecurFrm& frm) {
        QLineEdit* repeatText = frm.findChild<QLineEdit*>(QStringLiteral("RepeatText"));
        repeatText->selectAll();
        QTest::keyClicks(repeatText, "30/09/2004");
        QTest::keyClick(repeatText, Qt::Key_Return);
    });
    Press(Qt::Key_Return);

    ASSERT_EQ(boxes.shown.size(), 1u);
    // The expected text comes from CreationMessage itself: two made, stopped by a full table.
    EXPECT_EQ(boxes.shown[0].text, *CreationMessage({ 2, CreationOutcome::TableFull, true }));
    EXPECT_EQ(boxes.shown[0].title, "pebbleJOURNAL");
    EXPECT_EQ(state.AppointmentCount, MaxAppointmentCount);
    const std::string file = AppointmentsFile();
    // Only the last two lines are compared, the 9th and then the 10th, which come after the
    // fillers.
    EXPECT_EQ(file.substr(file.size() - 2 * dentistLine.size()),
        dentistLine + "09:00 10/09/2004 Dentist @  @ False @ False @ False @ False @ False\r\n");
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(SaveFromAddFrmTest, ShowAddFrmReturnsOnceTheDialogHasClosedAndIsGone)
{
    // The QPointer turns null when the form is destroyed, so the check after ShowAddFrm proves the
    // form is gone and not merely hidden.
    QPointer<AddFrm> seen;
    WhenShownModal<AddFrm>([&](AddFrm& frm) {
        seen = &frm;
        QLineEdit* descText = frm.findChild<QLineEdit*>(QStringLiteral("DescText"));
        QTest::keyClicks(descText, "Dentist");
        QTest::keyClick(descText, Qt::Key_Return);
    });
    ShowAddFrm(owner);
    EXPECT_TRUE(seen.isNull());
    EXPECT_EQ(AppointmentsFile(), dentistLine);
}

TEST_F(SaveFromAddFrmTest, AnAppointmentEnteredWhenQuitCameIsSavedAndThenTheRunEnds)
{
    owner.Load();
    boxes.shown.clear();
    // The quit must not end the run while the form is open; it ends the run after the form closes
    // and its appointment is saved.
    const RunEnd ended = QuitWhileOpen<AddFrm>(owner, [this] { ShowAddFrm(owner); }, "OKButt");
    EXPECT_FALSE(ended.whileOpen);
    EXPECT_TRUE(ended.afterClose);
    EXPECT_EQ(AppointmentsFile(), "09:00 09/09/2004 Type description here @  @ False @ False @ False @ False @ False\r\n");
    // The save shows no message box at all.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SaveFromAddFrmTest, ShowAddFrmSurvivesItsParentClosingMeanwhile)
{
    // The parent deletes itself on close, and the modal callback deletes it outright while the
    // form is up. ShowAddFrm must still return, and nothing is written.
    auto* parent = new QWidget;
    parent->setAttribute(Qt::WA_DeleteOnClose);
    parent->show();
    const QPointer<QWidget> watched(parent);
    WhenShownModal<AddFrm>([parent](AddFrm&) { delete parent; });
    ShowAddFrm(owner, parent);
    EXPECT_TRUE(watched.isNull());
    EXPECT_FALSE(FileWritten());
}

} // namespace
} // namespace pebble::testing

/*
 * Checks ChangeAppointment, which opens the add dialog filled from a table row and applies its OK
 * to that appointment, asking first which members to change when the row belongs to a series.
 * ChangeAppointment blocks in modal loops, so each test queues its answers beforehand.
 * AnswerSeries and WhenChanging poll for the series question and the change dialog, record what
 * they showed, and act inside them. Results are read from the bytes of Appointments.txt. Several
 * tests also rewrite or reload the file while the dialog is open, to show that the change follows
 * the appointment opened and not its row number.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <QLabel>
#include <QPushButton>

#include "AddFrmFixture.h"
#include "app/editing/SeriesQuestion.h"
#include "core/editing/EditingBoxes.h"
#include "support/OutsideWrites.h"

namespace pebble::testing {
namespace {

// The three yoga lines share their time, text, place and reminders and fall one week apart; the
// tests treat them as one series. The dentist line stands alone.
const std::string dentist = "09:30 12/03/2024 Dentist @ High Street @ True @ False @ False @ True @ False\r\n";
const std::string yoga1 = "18:00 04/03/2024 Yoga @ Gym @ False @ True @ False @ False @ False\r\n";
const std::string yoga2 = "18:00 11/03/2024 Yoga @ Gym @ False @ True @ False @ False @ False\r\n";
const std::string yoga3 = "18:00 18/03/2024 Yoga @ Gym @ False @ True @ False @ False @ False\r\n";

// The change dialog as the find window, the calendar's day list and the long
// view open it: ChangeAppointment on a row, answered from inside its loops.
class ChangeAppointmentTest : public AddFrmTest {
protected:
    // Writing the file alone is not enough: the owner must load it, because rows are table slots.
    void LoadFile(const std::string& bytes)
    {
        folder.Write("Appointments.txt", bytes);
        owner.LoadAppointments();
    }

    // Answers the series question with the button of that name, and records
    // what the question said.
    void AnswerSeries(const char* button)
    {
        // No key is pressed in the question, so it need only be shown, not focused.
        WhenShownModal<SeriesQuestion>([this, button](SeriesQuestion& question) {
            questionTitle = question.windowTitle();
            questionText = question.findChild<QLabel*>("QuestionLbl")->text();
            question.findChild<QPushButton*>(button)->click();
        }, false);
    }

    // In the change dialog once it shows: `fill`, then OK.
    void WhenChanging(std::function<void(AddFrm&)> fill)
    {
        WhenShownModal<AddFrm>([this, fill](AddFrm& frm) {
            changeTitle = frm.windowTitle();
            fill(frm);
            // fill may already have closed the dialog, for example with Cancel, and OK is clicked
            // only if the dialog is still open.
            if (frm.isVisible())
                frm.findChild<QPushButton*>("OKButt")->click();
        }, false);
    }

    template <typename T>
    static T& In(AddFrm& frm, const char* name)
    {
        return *frm.findChild<T*>(name);
    }

    // These stay empty when their window never opened, and the tests check that.
    QString questionTitle;
    QString questionText;
    QString changeTitle;
};

TEST_F(ChangeAppointmentTest, OpensFilledInAndOkReplacesItWithTheNewTimeInOneSave)
{
    LoadFile(dentist);
    QStringList filled;
    // Queued before the call, because ChangeAppointment does not return until the dialog closes.
    WhenChanging([&filled](AddFrm& frm) {
        filled << In<QLineEdit>(frm, "DescText").text() << In<QLineEdit>(frm, "PlaceText").text()
               << In<QComboBox>(frm, "TimeCombo").currentText() << In<QLineEdit>(frm, "DayText").text();
        for (int i = 0; i < 5; ++i)
            filled << (In<QCheckBox>(frm, ("RemindChk(" + std::to_string(i) + ")").c_str()).isChecked() ? "on" : "off");
        filled << (In<QPushButton>(frm, "RecurButt").isVisible() ? "recur" : "no recur");
        In<QComboBox>(frm, "TimeCombo").setCurrentText("10:15 AM");
    });
    ChangeAppointment(owner, 0);

    EXPECT_EQ(changeTitle, "Change an Appointment");
    EXPECT_EQ(filled,
        (QStringList { "Dentist", "High Street", "9:30 AM", "Tuesday, 12 March 2024", "on", "off", "off", "on", "off",
            "no recur" }));
    EXPECT_TRUE(questionTitle.isEmpty()) << "no series, no question";
    // Only the time changes, and the line stays a single line, so the change replaced the line
    // instead of adding one.
    EXPECT_EQ(folder.Read("Appointments.txt"),
        "10:15 12/03/2024 Dentist @ High Street @ True @ False @ False @ True @ False\r\n");
}

TEST_F(ChangeAppointmentTest, TheDayFieldMovesItAndTheChecksOfAnAdditionHold)
{
    LoadFile(dentist);
    WhenChanging([](AddFrm& frm) {
        In<QLineEdit>(frm, "PlaceText").setText("Market @ Square");
        // The first OK is refused for the '@'. The second is refused for the arrow, which
        // Windows-1252 cannot hold, while é can. The last OK is the one WhenChanging clicks.
        frm.findChild<QPushButton*>("OKButt")->click();
        In<QLineEdit>(frm, "PlaceText").setText("Caf\u00e9 \u2192 left");
        frm.findChild<QPushButton*>("OKButt")->click();
        In<QLineEdit>(frm, "PlaceText").setText("Caf\u00e9");
        In<QLineEdit>(frm, "DayText").setText("19/03/2024");
    });
    ChangeAppointment(owner, 0);

    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, "You may not use the '@' character");
    EXPECT_EQ(boxes.shown[1].text,
        "You may not use the character '\u2192' (U+2192) in the place: the appointments file cannot hold it.");
    EXPECT_EQ(folder.Read("Appointments.txt"),
        "09:30 19/03/2024 Dentist @ Caf\xe9 @ True @ False @ False @ True @ False\r\n");
}

TEST_F(ChangeAppointmentTest, ASeriesAsksFirstAndTheWholeSeriesTakesTheNewDescriptionKeepingEachDay)
{
    LoadFile(yoga1 + dentist + yoga2 + yoga3);
    AnswerSeries("WholeSeriesButt");
    WhenChanging([](AddFrm& frm) { In<QLineEdit>(frm, "DescText").setText("Pilates"); });
    // Row 2 is the second yoga line, since the dentist line sits at row 1.
    ChangeAppointment(owner, 2);

    EXPECT_EQ(questionTitle, "Change an Appointment");
    EXPECT_EQ(questionText, "This appointment is one of a series. Which of them do you want to change?");
    const std::string file = folder.Read("Appointments.txt");
    // Four line ends: every line is rewritten in place, with none lost or added.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 4);
    for (const char* line : { "18:00 04/03/2024 Pilates @ Gym", "18:00 11/03/2024 Pilates @ Gym",
             "18:00 18/03/2024 Pilates @ Gym", "09:30 12/03/2024 Dentist" })
        EXPECT_NE(file.find(line), std::string::npos) << line << " in " << file;
}

TEST_F(ChangeAppointmentTest, ThisAndTheFollowingOnesLeavesTheEarlierOnesAndOnlyThisOneTheOthers)
{
    LoadFile(yoga1 + yoga2 + yoga3);
    AnswerSeries("FollowingButt");
    WhenChanging([](AddFrm& frm) { In<QComboBox>(frm, "TimeCombo").setCurrentText("7:00 PM"); });
    // Row 1 is the 11 March yoga. With "this and the following ones", 11 and 18 March move to
    // 19:00 while 4 March stays at 18:00.
    ChangeAppointment(owner, 1);
    std::string file = folder.Read("Appointments.txt");
    for (const char* line : { "18:00 04/03/2024 Yoga", "19:00 11/03/2024 Yoga", "19:00 18/03/2024 Yoga" })
        EXPECT_NE(file.find(line), std::string::npos) << line << " in " << file;

    // The two moved are a series of their own; the first stands alone now.
    EXPECT_FALSE(owner.InSeries(0));
    AnswerSeries("OnlyThisButt");
    WhenChanging([](AddFrm& frm) { In<QCheckBox>(frm, "RemindChk(4)").setChecked(true); });
    // This takes the last row of the series that row 1 now belongs to, which is the 18 March yoga.
    // With "only this", only that line gets box 4 ticked.
    ChangeAppointment(owner, owner.RowsInScope(1, SeriesScope::WholeSeries).back());
    file = folder.Read("Appointments.txt");
    EXPECT_NE(file.find("19:00 11/03/2024 Yoga @ Gym @ False @ True @ False @ False @ False"), std::string::npos) << file;
    EXPECT_NE(file.find("19:00 18/03/2024 Yoga @ Gym @ False @ True @ False @ False @ True"), std::string::npos)
        << file;
}

TEST_F(ChangeAppointmentTest, CancelAtTheQuestionOpensNoDialog)
{
    LoadFile(yoga1 + yoga2);
    AnswerSeries("CancelButt");
    ChangeAppointment(owner, 0);
    EXPECT_EQ(questionTitle, "Change an Appointment");
    // Cancel at the question means the change dialog never opened, so changeTitle is still empty.
    EXPECT_TRUE(changeTitle.isEmpty());
    // No modal window is left open to block the next test.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ChangeAppointmentTest, CancelInTheDialogChangesNothing)
{
    LoadFile(yoga1 + yoga2);
    AnswerSeries("OnlyThisButt");
    // The change dialog is driven directly here, so that Cancel is clicked and not OK.
    WhenShownModal<AddFrm>([](AddFrm& frm) {
        In<QLineEdit>(frm, "DescText").setText("Changed");
        frm.findChild<QPushButton*>("CancelButt")->click();
    }, false);
    ChangeAppointment(owner, 0);
    // The file keeps its exact bytes after a Cancel.
    EXPECT_EQ(folder.Read("Appointments.txt"), yoga1 + yoga2);
    EXPECT_TRUE(boxes.shown.empty());
}

// Another program put a line before it while the dialog was open, and the
// program loaded the file: the change still goes to the appointment opened.
TEST_F(ChangeAppointmentTest, ALoadThatMovedTheRowsMeanwhileChangesTheAppointmentOpened)
{
    LoadFile(dentist + yoga1);
    WhenChanging([this](AddFrm& frm) {
        In<QLineEdit>(frm, "DescText").setText("Dentist, moved");
        ReplaceByRename(folder / "Appointments.txt", yoga3 + dentist + yoga1);
        owner.LoadAppointments();
    });
    ChangeAppointment(owner, 0);
    EXPECT_EQ(folder.Read("Appointments.txt"),
        yoga3 + "09:30 12/03/2024 Dentist, moved @ High Street @ True @ False @ False @ True @ False\r\n" + yoga1);
}

// Removed by another program while the dialog was open: nothing to change,
// which the user is told, and the dialog goes.
TEST_F(ChangeAppointmentTest, AnAppointmentGoneMeanwhileIsSaidSo)
{
    LoadFile(dentist + yoga1);
    WhenChanging([this](AddFrm& frm) {
        In<QLineEdit>(frm, "DescText").setText("Dentist, moved");
        // The file no longer holds the dentist line, and it is not reloaded here.
        ReplaceByRename(folder / "Appointments.txt", yoga1);
    });
    ChangeAppointment(owner, 0);
    ASSERT_FALSE(boxes.shown.empty());
    EXPECT_EQ(boxes.shown.back().text, ChangedAppointmentGoneText);
    // The file is left as the outside program wrote it.
    EXPECT_EQ(folder.Read("Appointments.txt"), yoga1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
} // namespace pebble::testing

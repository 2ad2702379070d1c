/*
 * Drives the recurrence dialog that the add form opens, using simulated clicks and keys, and
 * checks what the form and the appointments file show afterwards. The fixture fixes today as 6
 * September 2004, so the suggested end date and every written date are known in advance. Each test
 * calls Open and then Recur with a lambda that acts inside the modal RecurFrm; the helpers find
 * its controls by object name, pick a frequency button and retype the end date. Once the dialog
 * has closed, the tests check state.Recurring, the Recur button's caption, any message boxes, and
 * what Return on the form writes.
 */
#include <QLabel>

#include "AddFrmFixture.h"

namespace pebble::testing {
namespace {

class RecurrenceDialogTest : public AddFrmTest {
protected:
    // The date is set before any test calls Open, so the form treats 6/9/2004 as today. The
    // default end of "06/12/2004" and the weekly dates 06, 13 and 20 September all follow from it.
    RecurrenceDialogTest() { state.CurrentDate = Day(2004, 9, 6); }

    template <typename T>
    static T& In(RecurFrm& frm, const std::string& name)
    {
        // Throwing here makes a renamed control fail the test with its name, instead of
        // dereferencing null.
        T* control = frm.findChild<T*>(QString::fromStdString(name));
        if (control == nullptr)
            throw std::runtime_error("no control " + name);
        return *control;
    }

    // Ctrl+A and then Delete empty RepeatText first, so the typed date replaces the suggested one
    // rather than being appended to it. In these tests frequency 1 gives "Weekly" and 3 gives
    // "Monthly" on the Recur button.
    static void Choose(RecurFrm& frm, int frequency, const QString& repeatUntil)
    {
        QTest::mouseClick(&In<QRadioButton>(frm, "FreqOpt(" + std::to_string(frequency) + ")"), Qt::LeftButton);
        QLineEdit& repeatText = In<QLineEdit>(frm, "RepeatText");
        repeatText.setFocus();
        QTest::keyClick(&repeatText, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&repeatText, Qt::Key_Delete);
        QTest::keyClicks(&repeatText, repeatUntil);
    }

    // The key goes to whichever widget has focus, which is RepeatText after Choose, so Return
    // confirms the dialog.
    static void PressIn(RecurFrm&, Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
};

TEST_F(RecurrenceDialogTest, AWeeklySeriesIsWrittenAsOneLinePerWeek)
{
    Open();
    QTest::keyClicks(&DescText(), "Choir");
    PickTime("7:30 PM");
    // This is read inside the lambda because the dialog no longer exists once Recur returns.
    bool firstShownOnADay = false;
    Recur([&](RecurFrm& frm) {
        firstShownOnADay = In<QRadioButton>(frm, "FreqOpt(0)").isChecked();
        EXPECT_EQ(frm.windowTitle(), "Appointment recurrence");
        EXPECT_EQ(frm.size(), QSize(272, 279));
        EXPECT_EQ(In<QLineEdit>(frm, "RepeatText").toolTip(), "dd/mm/yyyy or ddmmyyyy");
        // Three months on, as an example of the form and an end to start from.
        EXPECT_EQ(In<QLineEdit>(frm, "RepeatText").text(), "06/12/2004");
        Choose(frm, 1, "20/09/2004");
        PressIn(frm, Qt::Key_Return);
    });
    EXPECT_TRUE(firstShownOnADay);
    EXPECT_EQ(state.Recurring, True);
    // Focus comes back to the form's OK button, so the plain Return at the next press saves.
    EXPECT_EQ(QApplication::focusWidget(), &Control<QPushButton>("OKButt"));
    EXPECT_EQ(Control<QPushButton>("RecurButt").text(), "Weekly until 20/09/2004");

    Press(Qt::Key_Return);
    // Weekly from 6 September to 20 September inclusive gives 6, 13 and 20, so three lines. Each
    // is at 19:30, from the picked "7:30 PM".
    EXPECT_EQ(AppointmentsFile(),
        "19:30 06/09/2004 Choir @  @ False @ False @ False @ False @ False\r\n"
        "19:30 13/09/2004 Choir @  @ False @ False @ False @ False @ False\r\n"
        "19:30 20/09/2004 Choir @  @ False @ False @ False @ False @ False\r\n");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "3 appointments were added.");
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Information);
    // The owner remembers it as a series, and it is one step.
    ASSERT_NE(owner.Journal().SeriesOf(1), nullptr);
    // The series is kept once with its rule, and the end date in the rule matches the last written
    // day.
    EXPECT_EQ(RecurrenceRuleText(*owner.Journal().SeriesOf(1)), "FREQ=WEEKLY;UNTIL=20040920");
    // One undo removes all three lines, not only the last one.
    EXPECT_EQ(owner.Undo(), "Undid adding a series of 3 \"Choir\".");
    EXPECT_EQ(AppointmentsFile(), "");
}

TEST_F(RecurrenceDialogTest, ATextThatIsNoDateIsRefusedAndCancelLeavesOneAppointment)
{
    Open();
    Recur([&](RecurFrm& frm) {
        // The empty text, an impossible date and a word each leave the dialog open and each shows
        // one error box, which gives the three boxes counted below.
        for (const char* text : { "", "31/02/2005", "soon" }) {
            Choose(frm, 0, QString::fromLatin1(text));
            PressIn(frm, Qt::Key_Return);
            EXPECT_TRUE(frm.isVisible()) << text;
        }
        // Refused input never sets Recurring, even while the dialog stays open.
        EXPECT_EQ(state.Recurring, False);
        QTest::mouseClick(&In<QPushButton>(frm, "CancelButt"), Qt::LeftButton);
    });
    ASSERT_EQ(boxes.shown.size(), 3u);
    for (const ShownBox& box : boxes.shown) {
        EXPECT_EQ(box.text,
            "Invalid Recur Date: type the last day of the series as dd/mm/yyyy (23/03/2027), as ddmmyyyy "
            "(23032027) or with the month's name (23 March 2027).");
        EXPECT_EQ(box.title, "pebbleJOURNAL");
        EXPECT_EQ(box.buttons, MessageButtons::Ok);
        EXPECT_EQ(box.icon, MessageIcon::Error);
    }
    EXPECT_EQ(state.Recurring, False);
    EXPECT_EQ(QApplication::focusWidget(), &Control<QPushButton>("OKButt"));
    EXPECT_EQ(Control<QPushButton>("RecurButt").text(), "&Recur");

    Press(Qt::Key_Return);
    // After Cancel, the single appointment keeps the form's default time and description.
    EXPECT_EQ(AppointmentsFile(), "09:00 06/09/2004 Type description here @  @ False @ False @ False @ False @ False\r\n");
}

TEST_F(RecurrenceDialogTest, ChoicesLastForTheOpeningAndALaterCancelOrCloseGivesOneAppointment)
{
    // These are the three ways to dismiss the dialog; each must clear a recurrence that was
    // confirmed earlier.
    const std::vector<std::pair<const char*, std::function<void(RecurFrm&)>>> ways = {
        { "Cancel", [](RecurFrm& frm) { QTest::mouseClick(&In<QPushButton>(frm, "CancelButt"), Qt::LeftButton); } },
        { "Escape", [](RecurFrm& frm) { PressIn(frm, Qt::Key_Escape); } },
        { "close box", [](RecurFrm& frm) { frm.close(); } },
    };
    for (const auto& [name, end] : ways) {
        SCOPED_TRACE(name);
        // Removing the file and zeroing the count lets every pass expect exactly one appointment.
        // Without this, the count at the end of each pass would build up.
        std::filesystem::remove(folder / "Appointments.txt");
        state.AppointmentCount = 0;
        Open();
        Recur([](RecurFrm& frm) {
            Choose(frm, 3, "30/04/2005");
            QTest::mouseClick(&In<QPushButton>(frm, "OKButt"), Qt::LeftButton);
        });
        EXPECT_EQ(state.Recurring, True);
        EXPECT_EQ(Control<QPushButton>("RecurButt").text(), "Monthly until 30/04/2005");
        // The second opening shows the first opening's choices, and dismissing it by any of the
        // three ways returns to no recurrence.
        Recur([&end](RecurFrm& frm) {
            EXPECT_TRUE(In<QRadioButton>(frm, "FreqOpt(3)").isChecked());
            EXPECT_EQ(In<QLineEdit>(frm, "RepeatText").text(), "30/04/2005");
            end(frm);
        });
        EXPECT_EQ(state.Recurring, False);
        EXPECT_EQ(Control<QPushButton>("RecurButt").text(), "&Recur");
        Click(Control<QPushButton>("OKButt"));
        EXPECT_EQ(state.AppointmentCount, 1);
    }
}

TEST_F(RecurrenceDialogTest, CancelAfterAConfirmedRecurrenceWritesNothing)
{
    Open();
    Recur([](RecurFrm& frm) {
        // The end date is typed in the ddmmyyyy form without separators.
        Choose(frm, 0, "12092004");
        PressIn(frm, Qt::Key_Return);
    });
    ASSERT_EQ(state.Recurring, True);
    // Cancelling the form throws away the confirmed series along with the appointment.
    Click(Control<QPushButton>("CancelButt"));
    EXPECT_EQ(state.AppointmentCount, 0);
    EXPECT_FALSE(FileWritten());

    // The next opening starts afresh.
    Open();
    EXPECT_EQ(state.Recurring, False);
    Recur([](RecurFrm& frm) {
        EXPECT_TRUE(In<QRadioButton>(frm, "FreqOpt(0)").isChecked());
        EXPECT_EQ(In<QLineEdit>(frm, "RepeatText").text(), "06/12/2004");
        frm.close();
    });
}

} // namespace
} // namespace pebble::testing

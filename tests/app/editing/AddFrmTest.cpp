/*
 * Drives the add dialog the way a user would, by typing, clicking and pressing keys, and checks
 * both what the dialog shows and the exact bytes written to Appointments.txt. Each test first
 * calls Open, which builds a fresh dialog on the fixture's owner and makes it active. Opening
 * again within the same test replaces the dialog but keeps the shared state, which is how a chosen
 * gap is seen to carry over to the next opening. Refusals are read from the recorded boxes, and a
 * refused OK must leave the dialog visible with no file written. The gaps 0, 1 and 2 give time
 * lists of 288, 96 and 48 entries, which are steps of 5, 15 and 30 minutes over a day.
 */
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "core/editing/CreationMessage.h"
#include "core/editing/EditingBoxes.h"
#include "AddFrmFixture.h"

namespace pebble::testing {
namespace {

TEST_F(AddFrmTest, OpensOnTheChosenDayWithTheDescriptionReadyToBeTypedOver)
{
    // A time of 23:59 on the chosen day must not change the day in the title, or the 9:00 AM the
    // list opens on.
    state.CurrentDate = Day(2004, 9, 9, 23, 59);
    state.Recurring = True;
    AddFrm& frm = Open();

    EXPECT_EQ(frm.windowTitle(), "Add reminder for Thursday, 9 September 2004");
    EXPECT_EQ(state.Recurring, False);
    EXPECT_EQ(QApplication::focusWidget(), &DescText());
    EXPECT_EQ(DescText().selectedText(), "Type description here");
    EXPECT_TRUE(PlaceText().text().isEmpty());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(RemindChk(i).checkState(), Qt::Unchecked);
    EXPECT_TRUE(frm.windowFlags().testFlag(Qt::Tool));
    // Equal minimum and maximum sizes mean the user cannot resize the dialog.
    EXPECT_EQ(frm.minimumSize(), frm.maximumSize());
    EXPECT_EQ(frm.size(), QSize(347, 359));
    // The day stands in the body too, where no frame cuts it.
    EXPECT_EQ(Control<QLineEdit>("DayText").text(), "Thursday, 9 September 2004");
    // Designed at (488, 410), which the offscreen screen is too narrow for.
    EXPECT_TRUE(frm.screen()->availableGeometry().contains(frm.frameGeometry()));

    QTest::keyClicks(&DescText(), "Dentist");
    EXPECT_EQ(DescText().text(), "Dentist");
}

// The stand-in fonts are wider than the designed ones; no caption may be cut
// and no control may stick out of its window or frame, in either dialog.
TEST_F(AddFrmTest, EveryCaptionFitsAndEveryControlLiesInsideItsWindowOrFrame)
{
    Open();
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
        QWidget* parent = control->parentWidget();
        // Only children placed directly on the dialog or a group box are checked. Parts inside
        // composite controls, such as a combo's own edit field, are skipped because they lie in
        // their control's coordinates.
        if (control->isWindow() || !(qobject_cast<QDialog*>(parent) || qobject_cast<QGroupBox*>(parent)))
            continue;
        SCOPED_TRACE(control->objectName().toStdString() + " " + control->metaObject()->className());
        EXPECT_TRUE(parent->rect().contains(control->geometry()));
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            // A push button's caption must be strictly narrower than the button, so no letter
            // touches its edge.
            EXPECT_LT(button->fontMetrics().horizontalAdvance(button->text()), button->width());
        } else if (qobject_cast<QAbstractButton*>(control) || qobject_cast<QLabel*>(control)) {
            // Labels, check boxes and option buttons must be at least as wide as they ask to be,
            // or their captions would be cut.
            EXPECT_GE(control->width(), control->sizeHint().width());
        }
    }
}

// Tab follows the screen, top to bottom and left to right.
TEST_F(AddFrmTest, TabGoesThroughTheFieldsAsTheyStandOnTheScreen)
{
    Open();
    // The cycle starts after DescText, which has the focus at opening, and ends back on it, so all
    // 13 stops of one full round are checked. MinGapsOpt(1) is the stop because the fixture sets
    // gap 1.
    const std::vector<QWidget*> expected = { &PlaceText(), &TimeCombo(), &MinGapsOpt(1), &RemindChk(4),
        &RemindChk(0), &RemindChk(1), &RemindChk(2), &RemindChk(3), &Control<QPushButton>("RecurButt"),
        &Control<QPushButton>("OKButt"), &Control<QPushButton>("CancelButt"), &Control<QLineEdit>("DayText"),
        &DescText() };
    // The time list's edit field takes the focus for the list; the gap options
    // are one stop at the chosen one, as an option group is, and arrows move
    // within it.
    for (QWidget* next : expected) {
        Press(Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // A stop may be a child of the expected control, such as the combo's edit field, whose
        // parent is the combo.
        EXPECT_TRUE(focus == next || focus->parentWidget() == next) << next->objectName().toStdString();
    }
}

TEST_F(AddFrmTest, ListAndSelectionAtOpeningFollowTheGapInForce)
{
    struct Case {
        std::int16_t gap;
        int entries;
        const char* selected;
    };
    // Index 36 is 9:00 AM only at gap 1. It is 36 × 5 minutes = 3:00 AM at gap 0 and 36 × 30
    // minutes = 18:00 = 6:00 PM at gap 2, so the index stays the same while the text changes.
    for (const Case c : { Case { 0, 288, "3:00 AM" }, Case { 1, 96, "9:00 AM" }, Case { 2, 48, "6:00 PM" } }) {
        SCOPED_TRACE(c.gap);
        state.MinuteGap = c.gap;
        Open();
        EXPECT_EQ(TimeCombo().count(), c.entries);
        EXPECT_EQ(TimeCombo().currentIndex(), 36);
        EXPECT_EQ(TimeCombo().currentText(), c.selected);
        EXPECT_EQ(TimeCombo().itemText(0), "12:00 AM");
        EXPECT_TRUE(MinGapsOpt(c.gap).isChecked());
        // Opening reads the gap but never writes it back.
        EXPECT_EQ(state.MinuteGap, c.gap);
    }
}

TEST_F(AddFrmTest, ChoosingAGapKeepsThePickedTimeTowardsFinerAndGoesToNineTowardsCoarser)
{
    struct Case {
        std::int16_t startGap;
        const char* picked;
        int chosenGap;
        int entries;
        int index;
        const char* selected;
    };
    // A time that lies on the new step is kept, for example 2:45 PM = 885 minutes, which is 885 /
    // 5 = entry 177 at gap 0. A time that does not fit the coarser step falls back to 9:00 AM:
    // 2:45 PM is not on the 30-minute grid, so gap 2 gives entry 540 / 30 = 18, and 11:55 PM is
    // not on the 15-minute grid, so gap 1 gives entry 36.
    const Case cases[] = {
        { 1, "2:45 PM", 0, 288, 177, "2:45 PM" },
        { 1, "2:45 PM", 2, 48, 18, "9:00 AM" },
        { 2, "11:30 PM", 1, 96, 94, "11:30 PM" },
        { 2, "11:30 PM", 0, 288, 282, "11:30 PM" },
        { 0, "11:55 PM", 1, 96, 36, "9:00 AM" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.picked << " to gap " << c.chosenGap);
        state.MinuteGap = c.startGap;
        Open();
        PickTime(c.picked);
        Click(MinGapsOpt(c.chosenGap));
        EXPECT_EQ(state.MinuteGap, c.chosenGap);
        EXPECT_EQ(TimeCombo().count(), c.entries);
        EXPECT_EQ(TimeCombo().currentIndex(), c.index);
        EXPECT_EQ(TimeCombo().currentText(), c.selected);
    }
}

TEST_F(AddFrmTest, TheGapInForceAndATypedTimeSurviveTheOptions)
{
    Open();
    QTest::keyClicks(&DescText(), "Dentist");
    PickTime("2:45 PM");
    Click(MinGapsOpt(1));
    EXPECT_EQ(TimeCombo().currentText(), "2:45 PM");
    EXPECT_EQ(TimeCombo().count(), 96);

    // The lowercase "7:05 pm" is not a list entry at gap 1, so it stands as typed text.
    TypeOver(*TimeCombo().lineEdit(), "7:05 pm");
    Click(MinGapsOpt(0));
    EXPECT_EQ(TimeCombo().count(), 288);
    // Switching to gap 0 creates an entry "7:05 PM", yet the typed text is kept as it was rather
    // than replaced by that entry.
    EXPECT_EQ(TimeCombo().currentText(), "7:05 pm");
    // Return in the time field completes the add, just as OK does.
    Press(Qt::Key_Return);
    // Typed on the 12-hour clock, stored on the 24-hour one.
    EXPECT_EQ(AppointmentsFile(), "19:05 09/09/2004 Dentist @  @ False @ False @ False @ False @ False\r\n");
}

// A click beside the open list only closes it: the time the list highlights
// then, reached by the keys, the pointer or typing, is the time shown and
// saved. Escape leaves the time as it was.
TEST_F(AddFrmTest, TheTimeHighlightedInTheListStaysWhenAClickOnlyClosesIt)
{
    Open();
    QTest::keyClicks(&DescText(), "Dentist");
    QComboBox& combo = TimeCombo();
    QAbstractItemView& list = *combo.view();
    // Closing the popup's window stands for a mouse click outside the list.
    const auto clickBeside = [&] { list.window()->close(); };
    const auto highlight = [&](const char* time) {
        list.setCurrentIndex(list.model()->index(combo.findText(QString::fromLatin1(time)), 0));
    };

    combo.showPopup();
    highlight("9:15 AM");
    clickBeside();
    EXPECT_EQ(combo.currentText(), "9:15 AM");

    combo.showPopup();
    // Keyboard search in the open list, with "10:3" landing on 10:30 AM among the 15-minute
    // entries.
    QTest::keyClicks(&list, "10:3");
    clickBeside();
    EXPECT_EQ(combo.currentText(), "10:30 AM");

    combo.showPopup();
    highlight("11:45 AM");
    // Escape closes the list without taking the highlighted 11:45 AM, so the earlier 10:30 AM
    // remains.
    QTest::keyClick(&list, Qt::Key_Escape);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(combo.currentText(), "10:30 AM");

    // 4:20 PM is not a 15-minute entry, so a popup that is opened and then dismissed must not
    // replace the typed text with some list entry.
    TypeOver(*combo.lineEdit(), "4:20 PM");
    combo.showPopup();
    clickBeside();
    EXPECT_EQ(combo.currentText(), "4:20 PM");

    Click(Control<QPushButton>("OKButt"));
    EXPECT_EQ(AppointmentsFile(), "16:20 09/09/2004 Dentist @  @ False @ False @ False @ False @ False\r\n");
}

// The gap options set the list's step and say so, and above OK the dialog
// says what will be reminded as the boxes are ticked.
TEST_F(AddFrmTest, TheGapIsCaptionedAsTheListsStepAndTheRemindersAreSummedUpAboveOk)
{
    Open();
    const QLabel& caption = Control<QLabel>("GapCaption");
    EXPECT_EQ(caption.text(), "Times every:");
    // The caption sits between the time list and the gap options, so it reads as belonging to the
    // list.
    EXPECT_LT(caption.geometry().bottom(), MinGapsOpt(0).geometry().top());
    EXPECT_GT(caption.geometry().top(), TimeCombo().geometry().bottom());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(MinGapsOpt(i).accessibleDescription(), "The step of the start time list, not a reminder");

    const QLabel& summary = Control<QLabel>("ReminderSummary");
    const QPushButton& ok = Control<QPushButton>("OKButt");
    EXPECT_LE(summary.geometry().bottom(), ok.geometry().top());
    EXPECT_EQ(summary.text(), "Reminders: none");
    Click(RemindChk(1));
    // Box 1 stands for 15 minutes before, box 4 for the start time and box 3 for one hour before.
    // The summary lists them in that order, whatever order they were ticked in.
    EXPECT_EQ(summary.text(), "Reminders: 15 minutes before");
    Click(RemindChk(4));
    RemindChk(3).setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(summary.text(), "Reminders: at the start time, 15 minutes before and 1 hour before");
    // The summary is also given to OK's accessible description, so a screen reader announces what
    // OK will set.
    EXPECT_EQ(ok.accessibleDescription(), summary.text());
    Click(RemindChk(1));
    Click(RemindChk(4));
    RemindChk(3).setCheckState(Qt::Unchecked);
    EXPECT_EQ(summary.text(), "Reminders: none");

    // The longest summary wraps within the room it has.
    for (int i = 0; i < 5; ++i)
        RemindChk(i).setChecked(true);
    // With all five boxes ticked, the text needs no more height at its present width than the
    // label already has.
    EXPECT_LE(summary.heightForWidth(summary.width()), summary.height());
}

TEST_F(AddFrmTest, TheGapChosenIsTheGapOfTheNextOpening)
{
    Open();
    Click(MinGapsOpt(2));
    // The gap is kept even when the dialog is cancelled, because clicking the option writes it to
    // the state at once.
    Click(Control<QPushButton>("CancelButt"));
    EXPECT_FALSE(dialog->isVisible());

    Open();
    EXPECT_TRUE(MinGapsOpt(2).isChecked());
    EXPECT_EQ(TimeCombo().count(), 48);
    // At gap 2, entry 36 is 36 × 30 minutes = 6:00 PM.
    EXPECT_EQ(TimeCombo().currentText(), "6:00 PM");
}

TEST_F(AddFrmTest, OkStoresTheDescriptionPlaceTimeAndTickedReminders)
{
    Open();
    QTest::keyClicks(&DescText(), "Dentist");
    TypeOver(PlaceText(), "High Street");
    PickTime("10:00 AM");
    Click(RemindChk(0));
    Click(RemindChk(4));
    RemindChk(3).setCheckState(Qt::PartiallyChecked);
    Click(Control<QPushButton>("OKButt"));

    // The five flags follow boxes 0 to 4 in order: 0 and 4 ticked and 3 partly checked give True,
    // False, False, True, True. An empty place would still leave both " @ " separators in the
    // line.
    EXPECT_EQ(AppointmentsFile(), "10:00 09/09/2004 Dentist @ High Street @ True @ False @ False @ True @ True\r\n");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
    // A successful add shows no box at all, not even a confirmation.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(AddFrmTest, NoTimeOfDayIsRefusedWithTheDialogLeftAsItWas)
{
    Open();
    QTest::keyClicks(&DescText(), "Dentist");
    Click(RemindChk(2));
    // Hour 25 and minute 99 cannot be read as a time, so the start time is refused.
    TypeOver(*TimeCombo().lineEdit(), "25:99");
    Press(Qt::Key_Return);

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, *CreationMessage({ 0, CreationOutcome::StartTimeUnreadable }));
    EXPECT_EQ(boxes.shown[0].title, "pebbleJOURNAL");
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(DescText().text(), "Dentist");
    // The refused time stays as typed, so the user can correct it instead of retyping everything.
    EXPECT_EQ(TimeCombo().currentText(), "25:99");
    EXPECT_TRUE(RemindChk(2).isChecked());
    // Neither the table count nor the file changes on a refusal.
    EXPECT_EQ(state.AppointmentCount, 0);
    EXPECT_FALSE(FileWritten());

    // The 24-hour form is also accepted when typed.
    TypeOver(*TimeCombo().lineEdit(), "21:30");
    Press(Qt::Key_Return);
    EXPECT_EQ(AppointmentsFile(), "21:30 09/09/2004 Dentist @  @ False @ False @ True @ False @ False\r\n");
}

TEST_F(AddFrmTest, ADayTypedInTheDayFieldIsTheDayAddedToAndOneThatIsNoDateIsRefused)
{
    Open();
    QTest::keyClicks(&DescText(), "Dentist");
    // September has 30 days, so day 31 is no date.
    TypeOver(Control<QLineEdit>("DayText"), "31/09/2004");
    Press(Qt::Key_Return);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, UnreadableDayText);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(FileWritten());

    TypeOver(Control<QLineEdit>("DayText"), "16 September 2004");
    // The title follows the day field while it is typed, before any OK.
    EXPECT_EQ(dialog->windowTitle(), "Add reminder for Thursday, 16 September 2004");
    Press(Qt::Key_Return);
    // With no time picked, the add uses the list's opening entry, which is 9:00 AM at gap 1.
    EXPECT_EQ(AppointmentsFile(), "09:00 16/09/2004 Dentist @  @ False @ False @ False @ False @ False\r\n");
    // The chosen day becomes the current date.
    EXPECT_EQ(state.CurrentDate, Day(2004, 9, 16));
}

TEST_F(AddFrmTest, AnAtInThePlaceAloneIsRefusedAndOkWorksOnceItIsGone)
{
    Open();
    QTest::keyClicks(&DescText(), "Dentist");
    // An '@' would collide with the " @ " separators of the file line, so it is refused.
    TypeOver(PlaceText(), "High @ Street");
    Press(Qt::Key_Return);

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "You may not use the '@' character");
    EXPECT_EQ(boxes.shown[0].title, "pebbleJOURNAL");
    EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(DescText().text(), "Dentist");
    EXPECT_EQ(PlaceText().text(), "High @ Street");
    EXPECT_FALSE(FileWritten());

    TypeOver(PlaceText(), "High Street");
    Press(Qt::Key_Return);
    EXPECT_EQ(AppointmentsFile(), "09:00 09/09/2004 Dentist @ High Street @ False @ False @ False @ False @ False\r\n");
    // Still one box, so the corrected OK raised no new one.
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(AddFrmTest, ACharacterOutsideWindows1252IsRefusedByName)
{
    Open();
    // The character ő has no key in the test keyboard map, so it is sent as text events instead.
    TypeCharacters(DescText(), QString::fromUtf8("Gy\u0151r trip"));
    Press(Qt::Key_Return);

    ASSERT_EQ(boxes.shown.size(), 1u);
    // The message names the character, its code point and the field it was typed in.
    EXPECT_EQ(boxes.shown[0].text,
        "You may not use the character '\u0151' (U+0151) in the description: the appointments file cannot hold it.");
    EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Warning);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(state.AppointmentCount, 0);
    EXPECT_FALSE(FileWritten());
}

TEST_F(AddFrmTest, CancelEscapeAndTheCloseBoxAddNothing)
{
    // Each of the three ways runs on a freshly opened dialog, and each must reject the dialog
    // without adding anything.
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        { "Cancel", [this] { Click(Control<QPushButton>("CancelButt")); } },
        { "Escape", [this] { Press(Qt::Key_Escape); } },
        { "close box", [this] { dialog->close(); } },
    };
    for (const auto& [name, end] : ways) {
        SCOPED_TRACE(name);
        Open();
        QTest::keyClicks(&DescText(), "Dentist");
        end();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_EQ(state.AppointmentCount, 0);
        EXPECT_FALSE(FileWritten());
    }
}

} // namespace
} // namespace pebble::testing

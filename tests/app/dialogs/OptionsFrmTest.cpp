#include "app/dialogs/OptionsFrm.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include "app/owner/HiddenFrm.h"
#include "core/store/AppointmentTable.h"
#include "support/EventLoopWait.h"
#include "support/OwnerWindow.h"
#include "support/WhileModalOpen.h"

namespace pebble {
namespace {

const std::string untouched = " 0\n 0\n";

class OptionsFrmTest : public ::testing::Test, protected testing::OwnerWindow {
protected:
    // Line feeds alone, so that any save shows: it writes CR LF.
    OptionsFrmTest()
        : OwnerWindow(*Date::FromParts(2024, 3, 12, 10, 0))
    {
        folder.Write("Options.txt", untouched);
        owner.LoadOptions();
    }

    std::unique_ptr<OptionsFrm> Open(std::int32_t startOfWeek, std::int16_t messageBoxReminders)
    {
        state.StartOfWeek = startOfWeek;
        state.MessageBoxReminders = messageBoxReminders;
        auto frm = std::make_unique<OptionsFrm>(owner, [this] { ++calendarMovedToToday; });
        frm->show();
        return frm;
    }

    static QRadioButton& Day(OptionsFrm& frm, int index)
    {
        return *frm.findChild<QRadioButton*>(QStringLiteral("StartofWeekOpt(%1)").arg(index));
    }
    static QCheckBox& MessageCheck(OptionsFrm& frm) { return *frm.findChild<QCheckBox*>("MessageCheck"); }
    static void Click(OptionsFrm& frm, const char* button) { frm.findChild<QPushButton*>(button)->click(); }

    int calendarMovedToToday = 0;
};

struct ShownCase {
    std::int32_t startOfWeek;
    std::int16_t messageBoxReminders;
    bool sunday;
    Qt::CheckState box;
};

TEST_F(OptionsFrmTest, ShowsTheSettingsAndGreysAValueTheBoxCannotHold)
{
    const ShownCase cases[] = {
        { 1, 1, true, Qt::Checked },
        { 2, 0, false, Qt::Unchecked },
        { 0, 2, false, Qt::PartiallyChecked },
        { 7, -1, false, Qt::PartiallyChecked },
    };
    for (const ShownCase& c : cases) {
        const auto frm = Open(c.startOfWeek, c.messageBoxReminders);
        EXPECT_EQ(Day(*frm, 0).isChecked(), c.sunday) << c.startOfWeek;
        EXPECT_EQ(Day(*frm, 1).isChecked(), !c.sunday) << c.startOfWeek;
        EXPECT_EQ(MessageCheck(*frm).checkState(), c.box) << c.messageBoxReminders;
    }
}

// The dialog opens on the chosen first day, and Tab comes back to it.
TEST_F(OptionsFrmTest, TheFocusLandsOnTheChosenDay)
{
    const auto frm = Open(2, 0);
    QApplication::setActiveWindow(frm.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm.get()));
    EXPECT_EQ(QApplication::focusWidget(), &Day(*frm, 1));
    std::vector<QString> stops;
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        stops.push_back(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(stops, (std::vector<QString> { "MessageCheck", "OK", "Cancel", "StartofWeekOpt(1)" }));
}

// Over the calendar, it ends where the calendar ends, 4 pixels from the
// right edge of the 1024 x 768 design screen and 52 from its bottom, so that
// no strip of the calendar shows below it; with the tray's place unknown,
// from the bottom right corner of the free area.
TEST_F(OptionsFrmTest, SitsByTheTraysCornerWhereTheCalendarEnds)
{
    const auto frm = Open(1, 0);
    const QRect available = frm->screen()->availableGeometry();
    EXPECT_EQ(available.right() - frm->frameGeometry().right(), 4);
    EXPECT_EQ(available.bottom() - frm->frameGeometry().bottom(), 52);
}

// The check box's caption keeps the margin on its right that it has on its
// left, whatever font stands in.
TEST_F(OptionsFrmTest, TheCheckBoxHasAMarginOnBothSides)
{
    const auto frm = Open(1, 0);
    const QCheckBox& box = MessageCheck(*frm);
    EXPECT_GE(box.width(), box.sizeHint().width());
    EXPECT_GE(frm->width() - (box.geometry().right() + 1), box.x());
}

TEST_F(OptionsFrmTest, OkStoresTheChoiceWritesOptionsFileAndMovesTheCalendarToToday)
{
    const auto frm = Open(2, 0);
    Day(*frm, 0).click();
    MessageCheck(*frm).click();
    Click(*frm, "OK");
    EXPECT_EQ(state.StartOfWeek, 1);
    EXPECT_EQ(state.MessageBoxReminders, 1);
    EXPECT_EQ(folder.Read("Options.txt"), " 1\r\n 1\r\n");
    EXPECT_EQ(calendarMovedToToday, 1);
    EXPECT_FALSE(frm->isVisible());
}

// A hand-edited 5 stays 5 through OK unless the user changes the box; once
// changed, the box holds only its own two values. A first day other than
// Sunday is stored as Monday.
TEST_F(OptionsFrmTest, OkWithoutAChangeKeepsAValueTheBoxCannotHold)
{
    const auto untouched = Open(0, 5);
    Click(*untouched, "OK");
    EXPECT_EQ(state.StartOfWeek, 2);
    EXPECT_EQ(state.MessageBoxReminders, 5);
    EXPECT_EQ(folder.Read("Options.txt"), " 5\r\n 2\r\n");
    EXPECT_EQ(calendarMovedToToday, 1);

    const auto changed = Open(0, 5);
    MessageCheck(*changed).click();
    EXPECT_EQ(MessageCheck(*changed).checkState(), Qt::Checked);
    MessageCheck(*changed).click();
    EXPECT_EQ(MessageCheck(*changed).checkState(), Qt::Unchecked);
    Click(*changed, "OK");
    EXPECT_EQ(state.MessageBoxReminders, 0);
}

TEST_F(OptionsFrmTest, CancelEscapeAndTheCloseBoxLeaveEverything)
{
    const std::vector<std::function<void(OptionsFrm&)>> leavings {
        [](OptionsFrm& frm) { Click(frm, "Cancel"); },
        [](OptionsFrm& frm) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&Day(frm, 0), &escape);
        },
        [](OptionsFrm& frm) { frm.close(); },
    };
    for (const auto& leave : leavings) {
        const auto frm = Open(1, 0);
        Day(*frm, 1).click();
        MessageCheck(*frm).click();
        leave(*frm);
        EXPECT_FALSE(frm->isVisible());
        EXPECT_EQ(state.StartOfWeek, 1);
        EXPECT_EQ(state.MessageBoxReminders, 0);
    }
    EXPECT_EQ(folder.Read("Options.txt"), untouched);
    EXPECT_EQ(calendarMovedToToday, 0);
}

TEST_F(OptionsFrmTest, AReminderDueAfterOkComesInTheNewStyle)
{
    folder.Write("Appointments.txt", "10:05 12/03/2024 Dentist @  @ True @ False @ False @ False @ False\r\n");
    clock.Set(*Date::FromParts(2024, 3, 12, 9, 59, 55));
    owner.Load();
    const auto frm = Open(2, 0);
    MessageCheck(*frm).click();
    Click(*frm, "OK");

    clock.Set(*Date::FromParts(2024, 3, 12, 10, 0, 5));
    owner.ReminderTimer().start(0);
    ASSERT_TRUE(testing::WaitUntil([&] { return !boxes.shown.empty(); }));
    EXPECT_EQ(boxes.shown[0].text, "Dentist (10:05)");
    EXPECT_TRUE(tray.balloons.empty());
}

TEST_F(OptionsFrmTest, MenuCommandsWhileTheDialogIsOpen)
{
    owner.Load();
    const auto open = [this] { ShowOptionsFrm(owner, [] {}); };
    EXPECT_EQ(testing::WindowsAfterSecondOpening<OptionsFrm>(open, "Cancel"), 1);
    const testing::RunEnd ended = testing::QuitWhileOpen<OptionsFrm>(owner, open, "Cancel");
    EXPECT_FALSE(ended.whileOpen);
    EXPECT_TRUE(ended.afterClose);
}

} // namespace
} // namespace pebble

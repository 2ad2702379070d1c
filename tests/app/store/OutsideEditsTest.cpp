#include <memory>
#include <string>
#include <vector>

#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QToolTip>

#include "app/calendar/MainFrm.h"
#include "app/editing/AddFrmFixture.h"
#include "app/editing/DeleteFrm.h"
#include "app/longview/LongView.h"
#include "app/store/AppointmentsFileWatch.h"
#include "support/EventLoopWait.h"
#include "support/OutsideWrites.h"

namespace pebble::testing {
namespace {

// The clock's day, 1 September 2004, and CurrentDate's, 9 September.
const std::string dentist = "09:00 09/09/2004 Dentist @  @ False @ False @ False @ False @ False\r\n";
// As long as the dentist's line, so that an edit in place keeps the size.
const std::string barbers = "09:00 09/09/2004 Barbers @  @ False @ False @ False @ False @ False\r\n";
const std::string meeting = "14:00 09/09/2004 Meeting @  @ False @ False @ False @ False @ False\r\n";
const std::string ours = "09:00 09/09/2004 Ours @  @ False @ False @ False @ False @ False\r\n";
const std::string today = "10:00 01/09/2004 Haircut @  @ False @ False @ False @ False @ False\r\n";

// A running program beside whose file someone else writes: the owner loaded
// as at start-up, watching the file, with its loads counted.
class OutsideEdits : public AddFrmTest {
protected:
    void Run(const std::string& file)
    {
        folder.Write("Appointments.txt", file);
        folder.Write("Options.txt", " 0\r\n 2\r\n");
        owner.Load();
        QObject::connect(&owner, &HiddenFrm::AppointmentsLoaded, [this] { ++loads; });
    }

    std::filesystem::path File() const { return folder / "Appointments.txt"; }

    // Waits until the watch has told a change and the owner has looked at it.
    bool WatchTold(QSignalSpy& told) const
    {
        return WaitUntil([&] { return !told.isEmpty(); });
    }

    AppointmentsFileWatch& Watch() { return *owner.findChild<AppointmentsFileWatch*>(); }

    // Types "Ours" into a fresh add dialog and presses OK.
    void AddOurs()
    {
        Open();
        QTest::keyClicks(&DescText(), "Ours");
        Press(Qt::Key_Return);
    }

    std::vector<std::string> Descriptions() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < state.AppointmentCount; ++i)
            texts.push_back(state.AppointmentTable[static_cast<std::size_t>(i)].Description);
        return texts;
    }

    int loads = 0;
};

TEST_F(OutsideEdits, AnEditBesideTheRunningProgramIsLoadedAndAnAddedAppointmentJoinsIt)
{
    Run(dentist);
    ReplaceByRename(File(), dentist + barbers);
    ASSERT_TRUE(WaitUntil([&] { return loads == 1; }));
    EXPECT_EQ(Descriptions(), (std::vector<std::string> { "Dentist", "Barbers" }));

    AddOurs();
    EXPECT_EQ(AppointmentsFile(), dentist + barbers + ours);
    EXPECT_TRUE(boxes.shown.empty());
}

// The add dialog's OK looks at the file itself, before the watch has told.
TEST_F(OutsideEdits, AnAddFindsAnEditTheWatchHasNotToldYet)
{
    const struct {
        const char* what;
        void (*write)(const std::filesystem::path&, const std::string&);
    } edits[] = {
        { "replaced by a rename", ReplaceByRename },
        { "written in place, same size, a second later", WriteInPlaceOneSecondLater },
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.what);
        folder.Write("Appointments.txt", dentist);
        owner.LoadAppointments();
        edit.write(File(), barbers);
        AddOurs();
        EXPECT_EQ(AppointmentsFile(), barbers + ours);
    }
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(OutsideEdits, OurOwnSaveIsSeenByTheWatchButNotLoadedAgain)
{
    Run(dentist);
    QSignalSpy told(&Watch(), &AppointmentsFileWatch::MayHaveChanged);
    AddOurs();
    ASSERT_TRUE(WatchTold(told));
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(AppointmentsFile(), dentist + ours);
}

class OutsideEditsWhileDeleting : public OutsideEdits {
protected:
    static QListView& List(DeleteFrm& frm) { return *frm.findChild<QListView*>(QStringLiteral("DeleteList")); }
    static void Press(DeleteFrm& frm, const char* button) { frm.findChild<QPushButton*>(button)->click(); }
};

// The dialog's rows show an outside edit as soon as it is loaded.
TEST_F(OutsideEditsWhileDeleting, TheRowsShowALoadAtOnce)
{
    Run(dentist);
    QSignalSpy told(&Watch(), &AppointmentsFileWatch::MayHaveChanged);
    int rows = 0;
    WhenShownModal<DeleteFrm>([&](DeleteFrm& frm) {
        ReplaceByRename(File(), barbers + dentist);
        EXPECT_TRUE(WatchTold(told));
        EXPECT_TRUE(WaitUntil([&] { return loads == 1; }));
        rows = List(frm).model()->rowCount();
        Press(frm, "CloseButt");
    });
    ShowDeleteFrm(owner);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(Descriptions(), (std::vector<std::string> { "Barbers", "Dentist" }));
}

// Chosen before the file changed and deleted before the change was loaded:
// the appointment chosen goes, wherever the edit moved it.
TEST_F(OutsideEditsWhileDeleting, TheChosenAppointmentIsDeletedWhereverTheEditMovedIt)
{
    Run(dentist + meeting);
    WhenShownModal<DeleteFrm>([&](DeleteFrm& frm) {
        QListView& list = List(frm);
        list.setCurrentIndex(list.model()->index(0, 0));
        ReplaceByRename(File(), barbers + dentist + meeting);
        Press(frm, "DeleteButt");
        Press(frm, "CloseButt");
    });
    ShowDeleteFrm(owner);
    EXPECT_EQ(AppointmentsFile(), barbers + meeting);
    EXPECT_EQ(Descriptions(), (std::vector<std::string> { "Barbers", "Meeting" }));
}

TEST_F(OutsideEdits, TheLongViewAndADaysBalloonShowTheLoadedTable)
{
    Run(dentist);
    ShowLongView(owner);
    std::unique_ptr<LongView> longView;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<LongView*>(window))
            longView.reset(found);
    }
    ASSERT_NE(longView, nullptr);
    const QLabel& firstDay = *longView->findChild<QLabel*>(QStringLiteral("AppLabel(0)"));
    MainFrm& calendar = LoadMainFrm(owner);
    calendar.show();
    calendar.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&calendar));
    for (QPushButton* button : calendar.findChildren<QPushButton*>()) {
        if (button->objectName().startsWith(QStringLiteral("DateButt(")) && !button->isHidden()
            && button->text().trimmed() == QStringLiteral("1"))
            QTest::mouseClick(button, Qt::LeftButton);
    }
    ASSERT_TRUE(QToolTip::text().contains(QStringLiteral("No appointments on this day")));

    ReplaceByRename(File(), dentist + today);
    EXPECT_TRUE(WaitUntil([&] { return firstDay.text().contains(QStringLiteral("10:00 Haircut")); }));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("10:00 Haircut")));
    UnloadMainFrm();
    QToolTip::hideText();
}

} // namespace
} // namespace pebble::testing

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/common/ScreenReaders.h"

namespace pebble {
namespace {

QAccessible::Role RoleOf(QWidget& widget)
{
    return QAccessible::queryAccessibleInterface(&widget)->role();
}

TEST(ScreenReaders, APlainTopLevelWidgetIsAWindowNamedByItsTitle)
{
    AnnounceWindowsAsWindows();
    QWidget window(nullptr, Qt::Tool);
    window.setWindowTitle(QStringLiteral("pebbleJOURNAL"));
    auto* inside = new QWidget(&window);
    auto* button = new QPushButton(QStringLiteral("OK"), &window);
    QDialog dialog;

    EXPECT_EQ(RoleOf(window), QAccessible::Window);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&window)->text(QAccessible::Name), QStringLiteral("pebbleJOURNAL"));
    // What Qt already knows keeps its own role.
    EXPECT_EQ(RoleOf(*inside), QAccessible::Client);
    EXPECT_EQ(RoleOf(*button), QAccessible::Button);
    EXPECT_EQ(RoleOf(dialog), QAccessible::Dialog);
}

// Qt tells screen readers of a caret move where it signals one, and only
// then; a move at the focus is told before the focus.
TEST(ScreenReaders, AnEmptyBoxTabbedIntoTellsNoCaretMoveBeforeItsFocus)
{
    QWidget window;
    auto* before = new QLineEdit(QStringLiteral("Dentist"), &window);
    auto* announced = new QLineEdit(&window);
    auto* plain = new QLineEdit(&window);
    AnnounceCaretBeforeFocus(*announced);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QSignalSpy announcedMoves(announced, &QLineEdit::cursorPositionChanged);
    QSignalSpy plainMoves(plain, &QLineEdit::cursorPositionChanged);

    announced->setFocus(Qt::TabFocusReason);
    plain->setFocus(Qt::TabFocusReason);

    ASSERT_TRUE(plain->hasFocus());
    EXPECT_EQ(announcedMoves.count(), 0);
    EXPECT_EQ(plainMoves.count(), 1);
}

} // namespace
} // namespace pebble

/*
 * Checks that after AnnounceWindowsAsWindows a plain top-level widget reports the Window role,
 * with its title as its accessible name. Child widgets, buttons and dialogs keep the roles Qt
 * gives them.
 */
#include <memory>

#include <QAccessible>
#include <QDialog>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/common/WindowAccessibility.h"

namespace pebble {
namespace {

// Reads the role Qt's accessibility interface reports for the widget.
QAccessible::Role RoleOf(QWidget& widget)
{
    return QAccessible::queryAccessibleInterface(&widget)->role();
}

TEST(WindowAccessibility, APlainTopLevelWidgetIsAWindowNamedByItsTitle)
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

} // namespace
} // namespace pebble

/*
 * Tests the About dialog: its text matches AboutText for the build's version, it cannot be edited,
 * and it opens at its designed place shifted only onto the screen. Enter closes it while Escape
 * does not, and opening it twice or quitting while it is open must behave as the owner window
 * expects.
 */
#include "app/dialogs/AboutFrm.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <gtest/gtest.h>

#include "app/common/QtText.h"
#include "core/dialogs/AboutText.h"
#include "support/OwnerWindow.h"
#include "support/WhileModalOpen.h"

namespace pebble {
namespace {

// Sends the key press straight to the widget as a synthetic event; text is the typed character,
// left empty for keys such as Delete.
void Press(QWidget& target, int key, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&target, &press);
}

TEST(AboutFrm, ShowsTheTwelveLinesWithTheProgramsVersionAndNothingAfterTheLast)
{
    AboutFrm frm;
    const auto& textbox = *frm.findChild<QPlainTextEdit*>("Textbox");
    EXPECT_EQ(frm.windowTitle(), "About pebbleJOURNAL");
    // AboutText may use CR LF, while the box holds plain line feeds, so those pairs are replaced
    // before comparing.
    EXPECT_EQ(textbox.toPlainText(), ToQString(AboutText(PEBBLE_VERSION)).replace("\r\n", "\n"));
    EXPECT_EQ(textbox.blockCount(), 12);
    EXPECT_TRUE(textbox.toPlainText().startsWith("pebbleJOURNAL " PEBBLE_VERSION));
}

// Designed at 301, 234 on a 1024 pixel wide screen; on a narrower one it
// moves left only as far as it must to be wholly on it.
TEST(AboutFrm, OpensAtItsDesignedPlaceMovedOnlyOntoTheScreen)
{
    AboutFrm frm;
    frm.show();
    const QRect available = frm.screen()->availableGeometry();
    // Guards the premise: the check means something only when the designed left edge 301 plus the
    // frame width runs past the free area.
    ASSERT_LT(available.width(), 301 + frm.frameGeometry().width());
    EXPECT_EQ(frm.frameGeometry().top(), 234);
    EXPECT_EQ(frm.frameGeometry().right(), available.right());
}

TEST(AboutFrm, TheTextCanBeSelectedButNotChanged)
{
    AboutFrm frm;
    frm.show();
    auto& textbox = *frm.findChild<QPlainTextEdit*>("Textbox");
    const QString before = textbox.toPlainText();
    textbox.setFocus();
    Press(textbox, Qt::Key_X, "x");
    Press(textbox, Qt::Key_Delete);
    EXPECT_EQ(textbox.toPlainText(), before);

    textbox.selectAll();
    EXPECT_EQ(textbox.textCursor().selectedText().size(), before.size());
    EXPECT_TRUE(textbox.textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
}

// OK is the default button and there is no cancel button: Enter closes the
// box, Escape does not.
TEST(AboutFrm, EnterClosesEscapeDoesNot)
{
    AboutFrm frm;
    frm.show();
    auto& textbox = *frm.findChild<QPlainTextEdit*>("Textbox");
    textbox.setFocus();
    EXPECT_TRUE(frm.findChild<QPushButton*>("OK")->isDefault());
    Press(textbox, Qt::Key_Escape);
    EXPECT_TRUE(frm.isVisible());
    Press(textbox, Qt::Key_Return);
    EXPECT_FALSE(frm.isVisible());
}

TEST(AboutFrm, MenuCommandsWhileTheBoxIsOpen)
{
    testing::OwnerWindow window(*Date::FromParts(2024, 3, 12, 8, 0));
    window.owner.Load();
    const auto open = [&] { ShowAboutFrm(window.owner); };
    // A second opening while the box is up must leave a single AboutFrm window.
    EXPECT_EQ(testing::WindowsAfterSecondOpening<AboutFrm>(open, "OK"), 1);
    const testing::RunEnd ended = testing::QuitWhileOpen<AboutFrm>(window.owner, open, "OK");
    // Quitting waits for the box: the run has not ended while it is open, and has once it is
    // closed.
    EXPECT_FALSE(ended.whileOpen);
    EXPECT_TRUE(ended.afterClose);
}

} // namespace
} // namespace pebble

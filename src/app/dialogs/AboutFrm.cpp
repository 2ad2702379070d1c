/*
 * Builds the About box, a read-only, selectable text with an OK button that closes it. The text
 * comes from the core with the program's version. ShowAboutFrm opens one box at a time, modally,
 * and the box deletes itself once closed.
 */
#include "app/dialogs/AboutFrm.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

#include "app/common/QtText.h"
#include "app/common/OnScreenPlacement.h"
#include "app/common/Twips.h"
#include "app/owner/HiddenFrm.h"
#include "core/dialogs/AboutText.h"

namespace pebble {

// 7545 by 4605 twips is 503 by 307 pixels.
AboutFrm::AboutFrm()
    : ToolDialog(QStringLiteral("About pebbleJOURNAL"), 7545, 4605)
{
    Textbox = new QPlainTextEdit(this);
    Textbox->setObjectName(QStringLiteral("Textbox"));
    Textbox->setGeometry(PixelRect(120, 120, 7215, 3855));
    Textbox->setReadOnly(true);
    Textbox->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Textbox->setAccessibleName(QStringLiteral("About and tips"));

    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setGeometry(PixelRect(6480, 4080, 855, 375));
    OK->setDefault(true);

    connect(OK, &QPushButton::clicked, this, &AboutFrm::OK_Click);
    Form_Load();
}

void AboutFrm::PlaceWindow()
{
    PlaceOnScreen(*this, 4515, 3510);
}

void AboutFrm::Form_Load()
{
    // CRLF line ends become single newlines before the text is shown.
    Textbox->setPlainText(ToQString(AboutText(PEBBLE_VERSION)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void AboutFrm::OK_Click()
{
    close();
}

void ShowAboutFrm(HiddenFrm& owner)
{
    // The QPointer empties itself when WA_DeleteOnClose deletes the box, so a later call makes a
    // new one.
    static QPointer<AboutFrm> open;
    if (open && open->isVisible())
        return;
    open = new AboutFrm;
    open->setAttribute(Qt::WA_DeleteOnClose);
    // Quit while it is open closes down at once, but the run ends only when
    // it has closed.
    owner.KeepRunningWhileOpen(*open);
    // Blocks in a nested event loop until the box closes.
    open->exec();
}

} // namespace pebble

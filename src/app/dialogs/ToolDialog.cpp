#include "app/dialogs/ToolDialog.h"

#include <QKeyEvent>
#include <QPushButton>

#include "app/common/Twips.h"

namespace pebble {

ToolDialog::ToolDialog(const QString& caption, int widthTwips, int heightTwips)
    : QDialog(nullptr,
          Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(caption);
    setFixedSize(PixelSize(widthTwips, heightTwips));
    QFont font(QStringLiteral("Trebuchet MS"));
    font.setPointSizeF(8.25);
    setFont(font);
}

void ToolDialog::keyPressEvent(QKeyEvent* event)
{
    if (!event->matches(QKeySequence::Cancel)) {
        QDialog::keyPressEvent(event);
        return;
    }
    if (cancelButton_)
        cancelButton_->click();
}

} // namespace pebble

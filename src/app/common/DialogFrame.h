#pragma once

#include <algorithm>

#include <QAbstractButton>
#include <QDialog>
#include <QFont>
#include <QPushButton>
#include <QString>

#include "app/common/Twips.h"

namespace pebble {

// The frame of the program's dialogs: a tool window of fixed size with a small
// title bar and a close box only, which keeps it out of the taskbar.
inline constexpr Qt::WindowFlags FixedToolWindow
    = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// The controls' font, 8.25 points; fontconfig stands in another family where
// this one is missing.
inline QFont DesignFont(const QString& family = QStringLiteral("Trebuchet MS"))
{
    QFont font(family);
    font.setPointSizeF(8.25);
    return font;
}

// One of a column of option buttons or check boxes: its caption, its top
// and its designed width, in twips.
struct ControlDesign {
    const char* caption;
    int top;
    int width;
};

// Widens a control whose caption the stand-in font makes longer than
// designed, so that no caption is cut; a caption that fits keeps the
// designed width.
inline void GrowToFitCaption(QWidget& control)
{
    control.resize(std::max(control.width(), control.sizeHint().width()), control.height());
}

// Tab into a group of option buttons lands on the chosen one. Qt sees to it
// only once the focus has been inside the group; until then Tab would stop
// at the first, chosen or not.
template <typename Options>
void TabToChosenOption(const Options& options)
{
    for (QAbstractButton* option : options)
        option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
}

// A push button of a dialog, named for tests and scripts, at its place.
inline QPushButton* NewButton(const QString& name, const QString& caption, const QRect& place, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    return button;
}

// Sizes a dialog to its designed inner area and gives it the controls' font.
inline void SetUpDialogFrame(QDialog& dialog, int widthTwips, int heightTwips)
{
    dialog.setFixedSize(PixelSize(widthTwips, heightTwips));
    dialog.setFont(DesignFont());
}

} // namespace pebble

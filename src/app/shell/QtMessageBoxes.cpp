#include "app/shell/QtMessageBoxes.h"

#include <algorithm>
#include <ostream>

#include <QMessageBox>
#include <QString>

#include "app/common/QtText.h"
#include "core/shell/MessageLine.h"

namespace pebble {

namespace {

QMessageBox::Icon ToQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

MessageAnswer CautiousAnswer(MessageButtons buttons)
{
    return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
}

} // namespace

QtMessageBoxes::QtMessageBoxes(std::ostream& unattendedOutput)
    : unattendedOutput_(unattendedOutput)
{
}

MessageAnswer QtMessageBoxes::Show(std::string_view text, std::string_view title, MessageButtons buttons, MessageIcon icon)
{
    if (stoppedShowing_) {
        if (buttons == MessageButtons::Ok)
            unattendedOutput_ << MessageLine(text) << std::flush;
        return CautiousAnswer(buttons);
    }

    QMessageBox box(ToQtIcon(icon), ToQString(title), ToQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box.setTextFormat(Qt::PlainText);
    // A box opened by a reminder belongs in front of whatever the user is doing.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (buttons == MessageButtons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
    } else {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    }

    openBoxes_.push_back(&box);
    const int pressed = box.exec();
    openBoxes_.erase(std::find(openBoxes_.begin(), openBoxes_.end(), &box));

    if (buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    return pressed == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
}

void QtMessageBoxes::StopShowing()
{
    stoppedShowing_ = true;
}

void QtMessageBoxes::Dismiss()
{
    StopShowing();
    for (QMessageBox* box : openBoxes_)
        box->done(box->standardButtons().testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok);
}

void QtMessageBoxes::RunUnattended(const std::function<void()>& work)
{
    const bool stoppedBefore = stoppedShowing_;
    stoppedShowing_ = true;
    work();
    stoppedShowing_ = stoppedBefore;
}

} // namespace pebble

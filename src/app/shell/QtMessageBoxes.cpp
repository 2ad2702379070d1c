/*
 * Shows each message as a modal QMessageBox and turns the clicked button back into a
 * MessageAnswer. The stoppedShowing_ flag, set by StopShowing and Dismiss or for the length of
 * RunUnattended, makes Show answer at once without a box. openBoxes_ lists the boxes whose exec is
 * still running, so that Dismiss can end them; several can be open, since exec runs an event loop
 * in which another Show may come.
 */
#include "app/shell/QtMessageBoxes.h"

#include <algorithm>
#include <ostream>

#include <QMessageBox>
#include <QPushButton>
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

// The answer given when no one is asked: No for a Yes/No question, so nothing is confirmed unseen,
// and Ok for every other kind.
MessageAnswer CautiousAnswer(MessageButtons buttons)
{
    return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
}

} // namespace

QtMessageBoxes::QtMessageBoxes(std::ostream& unattendedOutput)
    : unattendedOutput_(unattendedOutput)
{
}

MessageAnswer QtMessageBoxes::Show(std::string_view text, std::string_view title, MessageButtons buttons, MessageIcon icon)
{
    // Unshown Yes/No questions are not written out; only boxes without a choice leave their text
    // on the unattended output.
    if (stoppedShowing_) {
        if (buttons != MessageButtons::YesNo)
            unattendedOutput_ << MessageLine(text) << std::flush;
        return CautiousAnswer(buttons);
    }

    // Windows line ends in the text become plain newlines before it is shown.
    QMessageBox box(ToQtIcon(icon), ToQString(title), ToQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box.setTextFormat(Qt::PlainText);
    // A box opened by a reminder belongs in front of whatever the user is doing.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    const QPushButton* snoozeFive = nullptr;
    const QPushButton* snoozeFifteen = nullptr;
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        break;
    case MessageButtons::OkOrSnooze:
        box.setStandardButtons(QMessageBox::Ok);
        snoozeFive = box.addButton(QStringLiteral("Snooze &5 minutes"), QMessageBox::ActionRole);
        snoozeFifteen = box.addButton(QStringLiteral("Snooze &15 minutes"), QMessageBox::ActionRole);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        break;
    }

    // Listed only while exec runs, so that Dismiss can reach the box; the erase finds it by
    // address, because other boxes may have come and gone meanwhile.
    openBoxes_.push_back(&box);
    const int pressed = box.exec();
    openBoxes_.erase(std::find(openBoxes_.begin(), openBoxes_.end(), &box));

    switch (buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::YesNo:
        return pressed == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    case MessageButtons::OkOrSnooze:
        break;
    }
    // A box closed by Dismiss has no button clicked: OK.
    if (box.clickedButton() == snoozeFive)
        return MessageAnswer::SnoozeFiveMinutes;
    if (box.clickedButton() == snoozeFifteen)
        return MessageAnswer::SnoozeFifteenMinutes;
    return MessageAnswer::Ok;
}

void QtMessageBoxes::StopShowing()
{
    stoppedShowing_ = true;
}

void QtMessageBoxes::Dismiss()
{
    StopShowing();
    // A box with a No button ends with No and any other with Ok, as CautiousAnswer gives; each
    // waiting Show then returns from exec and takes its own box off the list.
    for (QMessageBox* box : openBoxes_)
        box->done(box->standardButtons().testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok);
}

void QtMessageBoxes::RunUnattended(const std::function<void()>& work)
{
    // The earlier flag is restored rather than cleared, so a StopShowing from before the work
    // still holds afterwards.
    const bool stoppedBefore = stoppedShowing_;
    stoppedShowing_ = true;
    work();
    stoppedShowing_ = stoppedBefore;
}

} // namespace pebble

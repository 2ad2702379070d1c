/*
 * Asks which part of a series a change or a deletion takes, in a small dialog of four buttons. The
 * constructor builds the label and buttons and wires three of them to Answer, which stores the
 * scope and accepts, while Cancel rejects and leaves answer_ empty. Ask runs the dialog modally
 * and then returns answer_, unless the dialog was destroyed while open.
 */
#include "app/editing/SeriesQuestion.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include "app/common/DialogFrame.h"
#include "app/common/Twips.h"

namespace pebble {

namespace {

QString QuestionText(SeriesQuestion::Purpose purpose)
{
    return purpose == SeriesQuestion::Purpose::Change
        ? QStringLiteral("This appointment is one of a series. Which of them do you want to change?")
        : QStringLiteral("This appointment is one of a series. Which of them do you want to delete?");
}

} // namespace

SeriesQuestion::SeriesQuestion(Purpose purpose, QWidget* parent)
    : ToolDialog(purpose == Purpose::Change ? QStringLiteral("Change an Appointment")
                                            : QStringLiteral("Delete an Appointment"),
        5400, 2640)
{
    // The window flags are passed back in because a plain setParent would clear them and turn the
    // dialog into a child widget inside its parent.
    if (parent != nullptr)
        setParent(parent, windowFlags());
    QuestionLbl = new QLabel(QuestionText(purpose), this);
    QuestionLbl->setObjectName(QStringLiteral("QuestionLbl"));
    QuestionLbl->setWordWrap(true);
    QuestionLbl->setGeometry(PixelRect(240, 180, 4920, 480));
    // Heard with the window's title as it opens.
    setAccessibleDescription(QuestionLbl->text());

    OnlyThisButt = NewButton(QStringLiteral("OnlyThisButt"), QStringLiteral("&Only this appointment"),
        PixelRect(240, 780, 4920, 375), this);
    FollowingButt = NewButton(QStringLiteral("FollowingButt"), QStringLiteral("This and the &following ones"),
        PixelRect(240, 1215, 4920, 375), this);
    WholeSeriesButt = NewButton(QStringLiteral("WholeSeriesButt"), QStringLiteral("The &whole series"),
        PixelRect(240, 1650, 4920, 375), this);
    CancelButt = NewButton(QStringLiteral("CancelButt"), QStringLiteral("&Cancel"),
        PixelRect(3840, 2145, 1320, 375), this);
    OnlyThisButt->setDefault(true);
    SetCancelButton(CancelButt);

    // Each answer button carries its own scope; Purpose changes only the title and the question,
    // not which scopes can come back.
    connect(OnlyThisButt, &QPushButton::clicked, this, [this] { Answer(SeriesScope::OnlyThis); });
    connect(FollowingButt, &QPushButton::clicked, this, [this] { Answer(SeriesScope::ThisAndFollowing); });
    connect(WholeSeriesButt, &QPushButton::clicked, this, [this] { Answer(SeriesScope::WholeSeries); });
    connect(CancelButt, &QPushButton::clicked, this, &QDialog::reject);
    OnlyThisButt->setFocus();
}

void SeriesQuestion::Answer(SeriesScope scope)
{
    answer_ = scope;
    accept();
}

std::optional<SeriesScope> SeriesQuestion::Ask()
{
    // The program may quit while the question is open, taking its parent along.
    const QPointer<SeriesQuestion> alive(this);
    exec();
    // If a Quit deletes the dialog inside exec, alive is null and answer_ may no longer be read;
    // nothing is returned then, just as for Cancel.
    return alive ? answer_ : std::nullopt;
}

} // namespace pebble

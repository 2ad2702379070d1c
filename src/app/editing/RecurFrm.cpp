#include "app/editing/RecurFrm.h"

#include <algorithm>

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/common/DialogFrame.h"
#include "app/common/OnScreenPlacement.h"
#include "app/common/QtText.h"
#include "app/common/ScreenReaders.h"
#include "core/editing/EditingBoxes.h"
#include "core/editing/Recurrence.h"
#include "core/editing/RecurrenceText.h"

namespace pebble {

namespace {

// Every caption of the dialog has a letter of its own.
constexpr std::array<ControlDesign, 5> freqOptions = { {
    { "Once a &day", 240, 1215 },
    { "Once a &week", 600, 1335 },
    { "Once a &fortnight", 960, 1575 },
    { "Once a &month", 1320, 1455 },
    { "Once a &year", 1680, 1335 },
} };

} // namespace

RecurFrm::RecurFrm(JournalState& state, MessageBoxes& messageBoxes, QWidget* parent)
    : QDialog(parent, FixedToolWindow)
    , state_(state)
    , messageBoxes_(messageBoxes)
{
    setWindowTitle(QStringLiteral("Appointment recurrence"));
    SetUpDialogFrame(*this, 4080, 4185);
    CreateControls();
    // No frequency is chosen in the design: the first option takes the focus
    // when the dialog first shows, and is chosen by that.
    FreqOpt[0]->setChecked(true);
    TabToChosenOption(FreqOpt);
    FreqOpt[0]->setFocus();
    PlaceOnScreen(*this, 3150, 6465);
}

void RecurFrm::CreateControls()
{
    Frame1 = new QGroupBox(QStringLiteral("Frequency"), this);
    Frame1->setGeometry(PixelRect(120, 120, 3855, 2175));
    freqGroup_ = new QButtonGroup(this);
    for (std::size_t i = 0; i < FreqOpt.size(); ++i) {
        const ControlDesign& design = freqOptions[i];
        FreqOpt[i] = new QRadioButton(QString::fromLatin1(design.caption), Frame1);
        FreqOpt[i]->setObjectName(QStringLiteral("FreqOpt(%1)").arg(i));
        FreqOpt[i]->setGeometry(PixelRect(240, design.top, design.width, 375));
        GrowToFitCaption(*FreqOpt[i]);
        freqGroup_->addButton(FreqOpt[i], static_cast<int>(i));
    }

    // The label sizes itself to its caption. Where the stand-in font makes
    // it wider than designed, it grows leftwards, away from the box it names.
    Label1 = new QLabel(QStringLiteral("&Repeat Until:"), this);
    Label1->adjustSize();
    const QRect labelDesign = PixelRect(960, 2520, 975, 240);
    Label1->move(std::min(labelDesign.left(), labelDesign.right() + 1 - Label1->width()), labelDesign.top());

    RepeatText = new QLineEdit(this);
    RepeatText->setObjectName(QStringLiteral("RepeatText"));
    RepeatText->setGeometry(PixelRect(2040, 2520, 1095, 315));
    RepeatText->setToolTip(QStringLiteral("dd/mm/yyyy or ddmmyyyy"));
    // A sensible end to start from, in the form the box asks for.
    RepeatText->setText(ToQString(DefaultRepeatUntilText(state_.CurrentDate)));
    Label1->setBuddy(RepeatText);
    AnnounceCaretBeforeFocus(*RepeatText);

    OKButt = new QPushButton(QStringLiteral("&OK"), this);
    OKButt->setObjectName(QStringLiteral("OKButt"));
    OKButt->setGeometry(PixelRect(480, 3600, 1335, 375));
    OKButt->setDefault(true);
    connect(OKButt, &QPushButton::clicked, this, &RecurFrm::OKButt_Click);

    CancelButt = new QPushButton(QStringLiteral("&Cancel"), this);
    CancelButt->setObjectName(QStringLiteral("CancelButt"));
    CancelButt->setGeometry(PixelRect(1920, 3600, 1335, 375));
    connect(CancelButt, &QPushButton::clicked, this, &RecurFrm::CancelButt_Click);
}

RecurrenceChoice RecurFrm::Choice() const
{
    return { FrequencyFromOption(freqGroup_->checkedId()), RepeatText->text().toStdString() };
}

void RecurFrm::reject()
{
    CancelButt_Click();
}

void RecurFrm::OKButt_Click()
{
    if (!ReadRepeatUntilDate(RepeatText->text().toStdString())) {
        messageBoxes_.Show(InvalidRecurDateText, EditingBoxTitle, MessageButtons::Ok, MessageIcon::Error);
        return;
    }
    state_.Recurring = True;
    accept();
}

void RecurFrm::CancelButt_Click()
{
    state_.Recurring = False;
    QDialog::reject();
}

} // namespace pebble

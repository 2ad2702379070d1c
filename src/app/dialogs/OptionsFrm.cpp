#include "app/dialogs/OptionsFrm.h"

#include <algorithm>

#include <QCheckBox>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "app/common/DialogFrame.h"
#include "app/common/TrayCornerPlacement.h"
#include "app/common/Twips.h"
#include "app/owner/HiddenFrm.h"
#include "app/owner/OwnerTrayIcon.h"

namespace pebble {

namespace {

Qt::CheckState ToCheckState(CheckValue value)
{
    switch (value) {
    case CheckValue::Ticked:
        return Qt::Checked;
    case CheckValue::Greyed:
        return Qt::PartiallyChecked;
    case CheckValue::Unticked:
        break;
    }
    return Qt::Unchecked;
}

CheckValue ToCheckValue(Qt::CheckState state)
{
    switch (state) {
    case Qt::Checked:
        return CheckValue::Ticked;
    case Qt::PartiallyChecked:
        return CheckValue::Greyed;
    case Qt::Unchecked:
        break;
    }
    return CheckValue::Unticked;
}

} // namespace

OptionsFrm::OptionsFrm(HiddenFrm& owner, std::function<void()> goToTodayIfCalendarVisible)
    : ToolDialog(QStringLiteral("pebbleJOURNAL Options"), 2700, 2835)
    , owner_(owner)
    , goToTodayIfCalendarVisible_(std::move(goToTodayIfCalendarVisible))
{
    Frame1 = new QGroupBox(QStringLiteral("Start of the week"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(PixelRect(240, 120, 2295, 1335));
    const std::array<QString, 2> days { QStringLiteral("&Sunday"), QStringLiteral("&Monday") };
    for (std::size_t index = 0; index < StartofWeekOpt.size(); ++index) {
        StartofWeekOpt[index] = new QRadioButton(days[index], Frame1);
        StartofWeekOpt[index]->setObjectName(QStringLiteral("StartofWeekOpt(%1)").arg(index));
        StartofWeekOpt[index]->setGeometry(PixelRect(480, 240 + 480 * static_cast<int>(index), 1215, 375));
    }

    MessageCheck = new QCheckBox(QStringLiteral("&Display Message Box reminders"), this);
    MessageCheck->setObjectName(QStringLiteral("MessageCheck"));
    MessageCheck->setGeometry(PixelRect(240, 1680, 2295, 375));
    // A caption that a stand-in font makes longer widens the window with it,
    // keeping on its right the margin it has on its left.
    GrowToFitCaption(*MessageCheck);
    setFixedWidth(std::max(width(), MessageCheck->geometry().right() + 1 + MessageCheck->x()));

    OK = new QPushButton(QStringLiteral("&OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setGeometry(PixelRect(240, 2280, 1095, 375));
    OK->setDefault(true);

    Cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    Cancel->setGeometry(PixelRect(1440, 2280, 1095, 375));
    SetCancelButton(Cancel);

    connect(OK, &QPushButton::clicked, this, &OptionsFrm::OK_Click);
    connect(Cancel, &QPushButton::clicked, this, &OptionsFrm::Cancel_Click);
    // A greyed box stands for a value it cannot show; once the user changes
    // it, it holds one of its own two values.
    connect(MessageCheck, &QCheckBox::clicked, this, [this] { MessageCheck->setTristate(false); });
    Form_Load();
}

void OptionsFrm::PlaceWindow()
{
    // Its bottom edge is the calendar's, 10740 twips down the design screen:
    // shown over the calendar, it leaves no strip of it below.
    PlaceByTrayCorner(*this, QRect(12600, 10740 - 2835, 2700, 2835), OwnerTrayIconPlace(owner_));
}

void OptionsFrm::Form_Load()
{
    const OptionsChoice shown = ShownOptions(owner_.State());
    StartofWeekOpt[shown.sunday ? 0 : 1]->setChecked(true);
    TabToChosenOption(StartofWeekOpt);
    MessageCheck->setTristate(shown.messageBoxReminders == CheckValue::Greyed);
    MessageCheck->setCheckState(ToCheckState(shown.messageBoxReminders));
}

void OptionsFrm::OK_Click()
{
    StoreOptions(owner_.State(), Choice());
    // Written now as well as at shut-down, so that a crash or a power cut
    // does not take the user's choice back.
    owner_.SaveOptions();
    goToTodayIfCalendarVisible_();
    close();
}

void OptionsFrm::Cancel_Click()
{
    close();
}

OptionsChoice OptionsFrm::Choice() const
{
    return { StartofWeekOpt[0]->isChecked(), ToCheckValue(MessageCheck->checkState()) };
}

void ShowOptionsFrm(HiddenFrm& owner, std::function<void()> goToTodayIfCalendarVisible)
{
    static QPointer<OptionsFrm> open;
    if (open && open->isVisible())
        return;
    open = new OptionsFrm(owner, std::move(goToTodayIfCalendarVisible));
    open->setAttribute(Qt::WA_DeleteOnClose);
    // Quit while it is open closes down at once, but the run ends only when
    // it has closed.
    owner.KeepRunningWhileOpen(*open);
    open->exec();
}

} // namespace pebble

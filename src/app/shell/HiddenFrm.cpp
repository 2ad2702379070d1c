#include "app/shell/HiddenFrm.h"

#include <QCloseEvent>

#include "core/reminders/ReminderTick.h"

namespace pebble {

namespace {

constexpr int reminderPeriodMs = 60000;

} // namespace

HiddenFrm::HiddenFrm(JournalState& state, const Clock& clock, MessageBoxes& messageBoxes, TrayArea& tray,
    std::filesystem::path folder)
    : state_(state)
    , clock_(clock)
    , messageBoxes_(messageBoxes)
    , tray_(tray)
    , files_(std::move(folder), messageBoxes)
{
    // Each reminder belongs to one clock minute, and the first pass must come
    // in the minute after start-up: a coarse timer may fire seconds early.
    reminderTimer_.setTimerType(Qt::PreciseTimer);
    reminderTimer_.setInterval(reminderPeriodMs);
    connect(&reminderTimer_, &QTimer::timeout, this, [this] { ReminderTick(state_, clock_, messageBoxes_, tray_); });
}

void HiddenFrm::Load()
{
    if (lifecycle_ != Lifecycle::NotLoaded)
        return;
    lifecycle_ = Lifecycle::Loaded;
    Form_Load();
}

void HiddenFrm::Form_Load()
{
    tray_.AddTrayIcon();
    LoadAppointments();
    // A load's error box runs the event loop, and the program may have been
    // told to end meanwhile; CloseDown has run then, and nothing more may start.
    if (IsUnloaded())
        return;
    LoadOptions();
    if (IsUnloaded())
        return;
    reminderTimer_.start();
}

void HiddenFrm::CloseDown()
{
    SaveDataFiles();
    reminderTimer_.stop();
    tray_.RemoveTrayIcon();
}

void HiddenFrm::Form_Unload()
{
    CloseDown();
}

void HiddenFrm::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (lifecycle_ != Lifecycle::Loaded)
        return;
    lifecycle_ = Lifecycle::Unloaded;
    Form_Unload();
    emit Unloaded();
}

void HiddenFrm::LoadAppointments()
{
    files_.LoadAppointments(state_);
}

bool HiddenFrm::SaveAppointments()
{
    return files_.SaveAppointments(state_);
}

void HiddenFrm::LoadOptions()
{
    files_.LoadOptions(state_);
}

void HiddenFrm::SaveOptions()
{
    files_.SaveOptions(state_);
}

void HiddenFrm::SaveDataFiles()
{
    SaveAppointments();
    SaveOptions();
}

} // namespace pebble

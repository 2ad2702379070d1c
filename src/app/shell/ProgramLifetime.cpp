#include "app/shell/ProgramLifetime.h"

#include <cstdlib>

#include <QGuiApplication>
#include <QSessionManager>

namespace pebble {

namespace {

ProgramLifetime* running = nullptr;

} // namespace

ProgramLifetime::ProgramLifetime(HiddenFrm& hiddenFrm, QtMessageBoxes& messageBoxes, std::function<void()> endEventLoops)
    : hiddenFrm_(hiddenFrm)
    , messageBoxes_(messageBoxes)
{
    connect(&terminationSignals_, &TerminationSignals::Received, this, &ProgramLifetime::UnloadUnattended);
    // The session manager waits for this save; a box would hold up the logout.
    // The autostart entry starts the program with every session, so the
    // session manager must not start it again: a second start would open the
    // running copy's calendar at login, and the program takes no -session.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        manager.setRestartHint(QSessionManager::RestartNever);
        messageBoxes_.RunUnattended([this] { hiddenFrm_.SaveDataFiles(); });
    });
    connect(qGuiApp, &QCoreApplication::aboutToQuit, this, &ProgramLifetime::UnloadUnattended);
    connect(&hiddenFrm_, &HiddenFrm::Unloaded, this, [this, endEventLoops = std::move(endEventLoops)] {
        messageBoxes_.Dismiss();
        endEventLoops();
    });

    [[maybe_unused]] static const int registration = std::atexit(SaveOnExit);
    running = this;
}

ProgramLifetime::~ProgramLifetime()
{
    running = nullptr;
}

void ProgramLifetime::UnloadUnattended()
{
    messageBoxes_.Dismiss();
    hiddenFrm_.close();
}

void ProgramLifetime::SaveOnExit()
{
    if (running == nullptr || running->hiddenFrm_.IsUnloaded())
        return;
    // The display is gone: nothing can be shown or asked any more, and an
    // open box must not be touched either.
    running->messageBoxes_.StopShowing();
    running->hiddenFrm_.SaveDataFiles();
}

} // namespace pebble

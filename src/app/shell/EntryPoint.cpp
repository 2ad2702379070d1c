#include <cstdio>
#include <filesystem>
#include <type_traits>

#include <QApplication>
#include <QFile>
#include <QLockFile>

#include "app/calendar/MainFrm.h"
#include "app/common/ProgramIcon.h"
#include "app/common/ScreenReaders.h"
#include "app/owner/HiddenFrm.h"
#include "app/shell/DesktopNotifications.h"
#include "app/shell/Main.h"
#include "app/shell/ProgramLifetime.h"
#include "app/shell/QtMessageBoxes.h"
#include "app/shell/ReminderActions.h"
#include "app/shell/UndoActions.h"
#include "app/shell/RunningCopy.h"
#include "app/shell/TaskMenu.h"
#include "app/shell/TrayIcon.h"
#include "app/shell/TrayWindowProc.h"
#include "core/common/Clock.h"
#include "core/reminders/ReminderStateFile.h"
#include "core/shell/DesktopEntry.h"
#include "core/state/JournalState.h"

// The tray program, loaded by the program from its module. The only symbol
// the module exports.
extern "C" __attribute__((visibility("default"))) int PebbleRunDesktop(int argc, char* argv[], const char* dataFolder)
{
    // The calendar opens by the tray, and a Wayland client cannot place its
    // own windows; every Wayland desktop runs X programs too.
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Read before Qt takes the startup id out of the environment: a later
    // start hands them to the running copy.
    const pebble::LaunchTokens launch { qgetenv("DESKTOP_STARTUP_ID").toStdString(),
        qgetenv("XDG_ACTIVATION_TOKEN").toStdString() };
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pebbleJOURNAL"));
    QApplication::setWindowIcon(pebble::ProgramIcon());
    pebble::AnnounceWindowsAsWindows();
    // The program has no main window; closing the calendar must not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    const QString folder = QFile::decodeName(dataFolder);
    const pebble::LocalRunFiles runFiles = pebble::LocalRunFilesFor(folder);
    const QString socket = QFile::decodeName(QByteArray::fromStdString(runFiles.socket));

    // Started again, as from the launcher: the running copy opens its
    // calendar instead. A copy of this user that answers is running here,
    // whatever has become of its lock.
    if (pebble::AskListeningCopyToOpenCalendar(socket, launch))
        return 0;
    // Two copies on one folder would each write back their own table at the
    // end, and the later one would lose what was added in the other. The
    // lock is this computer's own, and one whose process still runs here is
    // never taken as stale, however old. Without a private folder for it
    // the program starts alone, and listens to no later start.
    QLockFile instanceLock(QFile::decodeName(QByteArray::fromStdString(runFiles.lock)));
    instanceLock.setStaleLockTime(0);
    if (!runFiles.lock.empty() && !instanceLock.tryLock(0) && instanceLock.error() == QLockFile::LockFailedError) {
        // A copy still starting answers once it listens. Only a copy that
        // does not answer is reported.
        if (pebble::AskRunningCopyToOpenCalendar(socket, launch))
            return 0;
        std::fprintf(stderr, "pebbleJOURNAL is already running from %s\n", qPrintable(folder));
        return 1;
    }
    pebble::CarryStateFileOver(std::filesystem::path(dataFolder) / pebble::ReminderStateFileName, runFiles.stateFile);

    pebble::JournalState state;
    pebble::SystemClock clock;
    pebble::QtMessageBoxes messageBoxes;
    pebble::DesktopNotifications desktopNotifications;
    pebble::TrayIcon trayIcon(desktopNotifications);
    pebble::HiddenFrm hiddenFrm(
        state, clock, messageBoxes, trayIcon, std::filesystem::path(dataFolder), runFiles.stateFile);
    pebble::ReminderActions reminderActions(desktopNotifications, hiddenFrm);
    pebble::UndoActions undoActions(desktopNotifications, hiddenFrm);
    pebble::ProgramLifetime lifetime(hiddenFrm, messageBoxes, [] { QCoreApplication::exit(0); });
    pebble::HookTrayWindowWhenIconAdded(hiddenFrm);
    pebble::TaskMenu::ServeWindows(hiddenFrm);

    pebble::Main(state, hiddenFrm, trayIcon, clock);
    if (hiddenFrm.IsUnloaded())
        return 0;
    // Without the lock the socket may be another copy's.
    pebble::RunningCopy runningCopy(hiddenFrm);
    if (instanceLock.isLocked())
        runningCopy.Listen(socket);
    pebble::KeepMainFrmReady(hiddenFrm);
    return QApplication::exec();
}

static_assert(std::is_same_v<decltype(PebbleRunDesktop), pebble::DesktopEntry>);

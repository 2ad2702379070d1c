#pragma once

#include <chrono>

#include <QLocalServer>
#include <QString>

#include "core/shell/LaunchTokens.h"
#include "core/shell/LocalRunFiles.h"

class QLocalSocket;

namespace pebble {

class HiddenFrm;

// The socket, lock and state file of a run on `folder` on this computer (see
// LocalRunFiles), in the folders that the environment names: named after
// the folder's canonical path, so that the same folder reached by another
// path meets the same copy. Without a socket no copy listens or asks.
LocalRunFiles LocalRunFilesFor(const QString& folder);

// The running copy's side of its socket. A later start on the same folder
// asks it to open the calendar; it then does what a left click on the tray
// icon does, with the focus the later start's launcher gave, and answers.
// Whatever arrives is another program's bytes: it is read only up to a byte
// more than the longest request, acted on only when it is exactly a request,
// and a client that is slow to send it is dropped after `clientPatience`; the
// event loop never waits on a client. Once the owner is unloaded the run is
// ending, and requests are refused.
class RunningCopy final : public QObject {
public:
    explicit RunningCopy(HiddenFrm& owner, std::chrono::milliseconds clientPatience = std::chrono::seconds(2));

    // Only while holding the folder's lock: a socket that a crashed copy left
    // at the path is removed first. The socket is the user's alone. Empty:
    // false.
    bool Listen(const QString& socketPath);

private:
    void AcceptClients();
    void ReadClient(QLocalSocket& client);

    HiddenFrm& owner_;
    std::chrono::milliseconds clientPatience_;
    QLocalServer server_;
};

// A later start's side: asks the copy listening at `socketPath` to open its
// calendar, passing on the tokens this start was launched with, and waits for
// its answer. A copy that is still starting, or gone with its socket left
// behind, is tried again until `patience` is over. True once the copy has
// answered; never when the socket's other end runs as another user.
bool AskRunningCopyToOpenCalendar(const QString& socketPath, const LaunchTokens& tokens = {},
    std::chrono::milliseconds patience = std::chrono::seconds(2));
// The same, but false at once when no copy listens now: asked before the
// lock, so that a copy that answers is handed over to, whatever has become
// of its lock.
bool AskListeningCopyToOpenCalendar(const QString& socketPath, const LaunchTokens& tokens = {},
    std::chrono::milliseconds patience = std::chrono::seconds(2));

} // namespace pebble

/*
 * Links the copy that holds a data folder's lock with later starts on the same folder through a
 * local socket named after the folder. The running side accepts clients as they come and judges
 * what each has sent with ReadRequest. On an exact open-calendar request it shows the calendar on
 * today with the sender's tokens and writes RequestDone. The asking side connects, checks that the
 * peer is the same user, sends the request and waits for that answer, retrying within one
 * deadline.
 */
#include "app/shell/RunningCopy.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include "app/calendar/MainFrm.h"
#include "app/owner/HiddenFrm.h"
#include "app/shell/WindowActivation.h"
#include "core/shell/RunningCopyRequest.h"
#include "core/shell/RunningCopySocket.h"

namespace pebble {

namespace {

// Later starts come one at a time from a user's clicks; more clients at once
// are no later start, and are not served.
constexpr int clientLimit = 4;
// The pause between attempts, cut short by the deadline.
constexpr int retryPauseMs = 50;

QByteArray Bytes(std::string_view text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Closes the connection at once, unanswered.
void Drop(QLocalSocket& client)
{
    // abort drops the connection and any unsent data without waiting; deleteLater frees the socket
    // only once control is back in the event loop, so calls still on the stack can finish with it.
    client.abort();
    client.deleteLater();
}

int RemainingMs(const QDeadlineTimer& deadline)
{
    // A deadline already past gives 0 rather than a negative wait.
    return static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0));
}

} // namespace

LocalRunFiles LocalRunFilesFor(const QString& folder)
{
    const QFileInfo info(folder);
    // A folder that does not exist yet has no canonical path, so its absolute path names the files
    // instead.
    const QString canonical = info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
    return LocalRunFilesFor(QFile::encodeName(canonical).toStdString(),
        { qgetenv("XDG_RUNTIME_DIR").toStdString(), qgetenv("XDG_STATE_HOME").toStdString(),
            qgetenv("HOME").toStdString() });
}

RunningCopy::RunningCopy(HiddenFrm& owner, std::chrono::milliseconds clientPatience)
    : owner_(owner)
    , clientPatience_(clientPatience)
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &RunningCopy::AcceptClients);
}

bool RunningCopy::Listen(const QString& socketPath)
{
    if (socketPath.isEmpty())
        return false;
    // removeServer deletes whatever file is at the path; listen would fail on it otherwise.
    QLocalServer::removeServer(socketPath);
    return server_.listen(socketPath);
}

void RunningCopy::AcceptClients()
{
    while (QLocalSocket* client = server_.nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        // Counts the server's direct socket children, this client included: with the limit of 4, a
        // fifth open connection is dropped at once.
        if (server_.findChildren<QLocalSocket*>(Qt::FindDirectChildrenOnly).size() > clientLimit) {
            Drop(*client);
            continue;
        }
        // Qt then reads no more from the client than its judgement needs.
        client->setReadBufferSize(static_cast<qint64>(RequestReadLimit));
        connect(client, &QLocalSocket::readyRead, this, [this, client] { ReadClient(*client); });
        // Each client has clientPatience_ from acceptance to be served; the client is the timer's
        // context, so the drop is skipped once the client has been deleted.
        QTimer::singleShot(clientPatience_, client, [client] { Drop(*client); });
        // Bytes that came with the connection are judged at once, not only on a later readyRead.
        ReadClient(*client);
    }
}

void RunningCopy::ReadClient(QLocalSocket& client)
{
    if (client.state() != QLocalSocket::ConnectedState)
        return;
    // peek leaves the bytes in the buffer, so each readyRead judges everything received so far
    // from its start.
    const QByteArray received = client.peek(static_cast<qint64>(RequestReadLimit));
    const RequestReading reading
        = ReadRequest(std::string_view(received.constData(), static_cast<std::size_t>(received.size())));
    switch (reading.judgement) {
    case RequestReading::Incomplete:
        return;
    case RequestReading::Refused:
        Drop(client);
        return;
    case RequestReading::OpenCalendar:
        break;
    }
    if (owner_.IsUnloaded()) {
        Drop(client);
        return;
    }
    ShowWithFocus(LoadMainFrmOnToday(owner_), reading.tokens);
    // The asking side waits for exactly these bytes; disconnectFromServer waits for pending data
    // to be written before it closes.
    client.write(Bytes(RequestDone));
    client.disconnectFromServer();
}

namespace {

bool AskToOpenCalendar(const QString& socketPath, const LaunchTokens& tokens, std::chrono::milliseconds patience,
    bool waitForListener)
{
    if (socketPath.isEmpty())
        return false;
    // One deadline covers every attempt, with its connecting and reading.
    const QDeadlineTimer deadline(patience);
    QByteArray request = Bytes(OpenCalendarRequest(tokens));
    for (;;) {
        QLocalSocket socket;
        socket.connectToServer(socketPath);
        // No listener: the ask made before the lock gives up at once, the one made after it tries
        // again until the deadline for a copy still starting.
        if (!socket.waitForConnected(RemainingMs(deadline))) {
            if (!waitForListener)
                return false;
        } else {
            // Any other user's program there is no copy of ours.
            if (!PeerIsThisUser(static_cast<int>(socket.socketDescriptor())))
                return false;
            socket.write(request);
            QByteArray answer;
            // Reads no more than the answer's length, stopping when the deadline passes or the
            // peer closes.
            while (answer.size() < static_cast<qsizetype>(RequestDone.size()) && socket.waitForReadyRead(RemainingMs(deadline)))
                answer += socket.read(static_cast<qint64>(RequestDone.size()) - answer.size());
            if (answer == Bytes(RequestDone))
                return true;
            // A copy of an earlier build refuses the tokens; it still opens
            // its calendar on the request without them.
            request = Bytes(OpenCalendarRequest({}));
        }
        if (deadline.hasExpired())
            return false;
        // Never sleeps past the deadline; each attempt then makes a fresh socket.
        QThread::msleep(static_cast<unsigned long>(std::min(retryPauseMs, RemainingMs(deadline))));
    }
}

} // namespace

bool AskRunningCopyToOpenCalendar(
    const QString& socketPath, const LaunchTokens& tokens, std::chrono::milliseconds patience)
{
    return AskToOpenCalendar(socketPath, tokens, patience, true);
}

bool AskListeningCopyToOpenCalendar(
    const QString& socketPath, const LaunchTokens& tokens, std::chrono::milliseconds patience)
{
    return AskToOpenCalendar(socketPath, tokens, patience, false);
}

} // namespace pebble

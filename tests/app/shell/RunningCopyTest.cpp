/*
 * A RunningCopy listens on a local socket and, for a request line that matches exactly, opens the
 * calendar for its owner window and answers "done\n"; anything else makes it close the connection
 * without answering. A later start asks through AskRunningCopyToOpenCalendar or
 * AskListeningCopyToOpenCalendar, which block, so the fixture runs them on a second thread while
 * the test thread keeps the event loop turning for the copy. Raw clients send near-misses, partial
 * and stalled requests. Further tests cover the socket's permissions, a stale file in its place, a
 * copy that answers only the bare request, and where LocalRunFilesFor puts the socket, lock and
 * state file.
 */
#include "app/shell/RunningCopy.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/calendar/MainFrm.h"
#include "support/EventLoopWait.h"
#include "support/OwnerWindow.h"
#include "support/TempFolder.h"

namespace pebble {
namespace {

using namespace std::chrono_literals;
using testing::OwnerWindow;
using testing::TempFolder;
using testing::WaitUntil;

// The bare request; the refusal test builds its near-misses from these bytes.
const QByteArray request = "pebbleJOURNAL open-calendar\n";

// The running copy on its socket, with clients given far more time than a
// test takes: a client dropped here was refused, not timed out.
class RunningCopyTest : public ::testing::Test, protected OwnerWindow {
protected:
    RunningCopyTest()
        : OwnerWindow(*Date::FromParts(2024, 3, 15, 10, 30, 0))
    {
    }

    // Unloads any calendar a test opened and runs pending deferred deletes, so the next test
    // starts with LoadedMainFrm() null.
    ~RunningCopyTest() override
    {
        UnloadMainFrm();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Every test starts with the copy listening; a test that replaces copy must call Listen again
    // itself.
    void SetUp() override { ASSERT_TRUE(copy->Listen(socketPath)); }

    // A later start's request, sent from another thread while this one runs
    // the event loop, as the running copy's own does.
    bool AskWhileServing(std::chrono::milliseconds patience = 5s, const LaunchTokens& tokens = {},
        bool (*ask)(const QString&, const LaunchTokens&, std::chrono::milliseconds) = AskRunningCopyToOpenCalendar)
    {
        bool answered = false;
        // answered is written on the thread and read only after wait() has joined it.
        std::unique_ptr<QThread> laterStart(QThread::create([&] { answered = ask(socketPath, tokens, patience); }));
        laterStart->start();
        // WaitUntil keeps this thread's event loop running, which is what lets the copy accept and
        // answer; without it the ask would run out of patience.
        WaitUntil([&] { return laterStart->isFinished(); }, 20000);
        // Joins the finished thread, so answered is settled and the QThread is not destroyed while
        // running.
        laterStart->wait();
        return answered;
    }

    const QString socketPath = QFile::decodeName((folder / "running.socket").c_str());
    // Clients get 60 s to finish a request; the dropped-client test builds a copy with 100 ms
    // instead.
    std::unique_ptr<RunningCopy> copy = std::make_unique<RunningCopy>(owner, 60s);
};

// Sends bytes on a connection and waits for the running copy to end it. What
// the copy answered, or "open" when it never ended the connection.
QByteArray SendRest(QLocalSocket& client, const QByteArray& bytes)
{
    client.write(bytes);
    // A connection still open when WaitUntil gives up is reported as "open", distinct from the
    // empty result of a refusal.
    if (!WaitUntil([&] { return client.state() == QLocalSocket::UnconnectedState; }))
        return "open";
    // Bytes received before the disconnect stay readable.
    return client.readAll();
}

// Bytes as any other program could send them.
QByteArray SendAsAnotherProgram(const QString& socketPath, const QByteArray& bytes)
{
    QLocalSocket client;
    client.connectToServer(socketPath);
    return SendRest(client, bytes);
}

TEST_F(RunningCopyTest, RequestOpensTheCalendarAsTheTrayClickDoesAndIsAnswered)
{
    ASSERT_TRUE(AskWhileServing());
    MainFrm* calendar = LoadedMainFrm();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->isVisible());

    // With the calendar up, the click only brings it to the front again.
    ASSERT_TRUE(AskWhileServing());
    // Same pointer: the second request reused the calendar already shown.
    EXPECT_EQ(LoadedMainFrm(), calendar);
    EXPECT_TRUE(calendar->isVisible());
}

// Asked before the lock: a copy that listens is handed over to, and one that
// is not listening yet is not waited for, as it is not there on most starts.
TEST_F(RunningCopyTest, AskingFirstReachesAListeningCopyOnlyAndAtOnce)
{
    EXPECT_TRUE(AskWhileServing(5s, {}, AskListeningCopyToOpenCalendar));
    EXPECT_NE(LoadedMainFrm(), nullptr);
    // Unloaded so that the check after the second ask starts from no calendar.
    UnloadMainFrm();

    copy.reset();
    // A new copy starts listening 300 ms into the 5 s patience; the timer fires because
    // AskWhileServing turns the event loop.
    QTimer::singleShot(300ms, [this] {
        copy = std::make_unique<RunningCopy>(owner, 60s);
        copy->Listen(socketPath);
    });
    // The ask still fails and opens nothing: it neither waited nor retried for the late listener.
    EXPECT_FALSE(AskWhileServing(5s, {}, AskListeningCopyToOpenCalendar));
    EXPECT_EQ(LoadedMainFrm(), nullptr);
}

TEST_F(RunningCopyTest, ALaunchersTokensComeAlongAndOpenTheCalendar)
{
    // Launch tokens ride along with the request and it is still served.
    ASSERT_TRUE(AskWhileServing(5s, { "launcher-1-host_TIME4711", "wl-token" }));
    MainFrm* calendar = LoadedMainFrm();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->isVisible());
}

TEST_F(RunningCopyTest, AnythingButAnExactRequestIsRefusedUnanswered)
{
    // Near-misses: an unrelated line, a trailing byte, the request twice, a CRLF ending, other
    // letter case, a token holding a space, a 300-character token, and 1 MiB without a newline
    // with or without the request in front.
    const QByteArray garbage[] = { "hello\n", request + "x", request + request, "pebbleJOURNAL open-calendar\r\n",
        "PEBBLEJOURNAL OPEN-CALENDAR\n", "pebbleJOURNAL open-calendar startup-id=a b\n",
        "pebbleJOURNAL open-calendar startup-id=" + QByteArray(300, 'x') + "\n",
        "pebbleJOURNAL open-calendar" + QByteArray(1 << 20, ' '), QByteArray(1 << 20, 'x') };
    for (const QByteArray& bytes : garbage) {
        // Only the first 40 bytes go into the trace, so the 1 MiB inputs do not flood the log.
        SCOPED_TRACE(bytes.left(40).toStdString());
        // An empty result means the copy closed the connection without a word; "open" would mean
        // it never closed it.
        EXPECT_EQ(SendAsAnotherProgram(socketPath, bytes), QByteArray());
        EXPECT_EQ(LoadedMainFrm(), nullptr);
    }
}

TEST_F(RunningCopyTest, ARequestArrivingInPiecesIsServed)
{
    QLocalSocket client;
    client.connectToServer(socketPath);
    // The first 10 bytes go out alone and are flushed before the rest is sent.
    client.write(request.left(10));
    ASSERT_TRUE(WaitUntil([&] { return client.bytesToWrite() == 0; }));
    QTest::qWait(100); // the copy has read the first piece meanwhile
    EXPECT_EQ(SendRest(client, request.mid(10)), "done\n");
    EXPECT_NE(LoadedMainFrm(), nullptr);
}

TEST_F(RunningCopyTest, ASlowClientHoldsNoLaterStartBack)
{
    QLocalSocket slow;
    slow.connectToServer(socketPath);
    slow.write(request.left(10));
    ASSERT_TRUE(WaitUntil([&] { return slow.bytesToWrite() == 0; }));

    // A partial request is held open on another connection; the later start must still be answered
    // within 2 s.
    EXPECT_TRUE(AskWhileServing(2s));
    EXPECT_NE(LoadedMainFrm(), nullptr);
    // The slow client is neither served nor dropped before the copy's 60 s run out.
    EXPECT_EQ(slow.state(), QLocalSocket::ConnectedState);
}

TEST_F(RunningCopyTest, AClientThatNeverFinishesItsRequestIsDropped)
{
    // Replacing copy destroys the listening one; the new copy allows 100 ms to finish a request,
    // so the 10-byte start is dropped unanswered.
    copy = std::make_unique<RunningCopy>(owner, 100ms);
    ASSERT_TRUE(copy->Listen(socketPath));
    EXPECT_EQ(SendAsAnotherProgram(socketPath, request.left(10)), QByteArray());
    EXPECT_EQ(LoadedMainFrm(), nullptr);
}

TEST_F(RunningCopyTest, OnceTheOwnerIsUnloadedRequestsAreRefused)
{
    // Loading and then closing the owner leaves it unloaded.
    owner.Load();
    owner.close();
    ASSERT_TRUE(owner.IsUnloaded());

    // A 300 ms patience keeps the expected refusal short.
    EXPECT_FALSE(AskWhileServing(300ms));
    EXPECT_EQ(LoadedMainFrm(), nullptr);
}

TEST_F(RunningCopyTest, TheSocketIsTheUsersAlone)
{
    struct stat status { };
    ASSERT_EQ(stat(QFile::encodeName(socketPath).constData(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    // The 077 mask picks the group and other permission bits, which must all be clear.
    EXPECT_EQ(status.st_mode & 077, 0U);
}

TEST_F(RunningCopyTest, ASocketLeftByACrashedCopyIsReplaced)
{
    copy.reset();
    // An ordinary file now sits at the socket path, as a crashed copy would leave it; Listen must
    // still succeed and serve.
    folder.Write("running.socket", "left behind");
    copy = std::make_unique<RunningCopy>(owner, 60s);
    ASSERT_TRUE(copy->Listen(socketPath));
    EXPECT_TRUE(AskWhileServing());
}

TEST(AskRunningCopyTest, FailsWhenNoCopyAnswersInTime)
{
    TempFolder folder;
    const QString socketPath = QFile::decodeName((folder / "running.socket").c_str());
    // Nothing listens at the path, so the ask fails once its 300 ms pass.
    EXPECT_FALSE(AskRunningCopyToOpenCalendar(socketPath, {}, 300ms));

    // A copy that hangs: its socket takes the connection, and nobody reads it.
    QLocalServer hung;
    ASSERT_TRUE(hung.listen(socketPath));
    // The connection is taken but no answer comes, and the ask returns false after 300 ms.
    EXPECT_FALSE(AskRunningCopyToOpenCalendar(socketPath, {}, 300ms));
}

TEST(AskRunningCopyTest, ACopyOfAnEarlierBuildIsAskedAgainWithoutTheTokens)
{
    TempFolder folder;
    const QString socketPath = QFile::decodeName((folder / "running.socket").c_str());
    // As earlier builds did: only the bare request is answered.
    QLocalServer earlier;
    QList<QByteArray> received;
    QObject::connect(&earlier, &QLocalServer::newConnection, [&] {
        QLocalSocket* client = earlier.nextPendingConnection();
        // Each complete line is recorded; only the bare request is answered, and the connection is
        // closed after every line.
        QObject::connect(client, &QLocalSocket::readyRead, [&received, client] {
            if (!client->canReadLine())
                return;
            received.append(client->readLine());
            if (received.last() == request)
                client->write("done\n");
            client->disconnectFromServer();
        });
    });
    ASSERT_TRUE(earlier.listen(socketPath));
    bool answered = false;
    std::unique_ptr<QThread> laterStart(QThread::create(
        [&] { answered = AskRunningCopyToOpenCalendar(socketPath, { "launcher-1-host_TIME4711", "" }, 5s); }));
    laterStart->start();
    // The event loop has to run here for the earlier server to read and answer.
    WaitUntil([&] { return laterStart->isFinished(); }, 20000);
    laterStart->wait();
    EXPECT_TRUE(answered);
    // The first line carries the first token as startup-id and nothing for the empty one; once
    // that went unanswered, the bare request followed on a new connection.
    EXPECT_EQ(received,
        (QList<QByteArray> { "pebbleJOURNAL open-calendar startup-id=launcher-1-host_TIME4711\n", request }));
}

TEST(LocalRunFilesForTest, OneFolderByAnyPathMeetsOneSocketLockAndStateInTheUsersFolders)
{
    TempFolder runtime;
    TempFolder stateHome;
    TempFolder data;
    // Both variables are saved and put back at the end, so later tests see the environment as
    // before.
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedStateHome = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_RUNTIME_DIR", runtime.Path().c_str());
    qputenv("XDG_STATE_HOME", stateHome.Path().c_str());
    QDir(QFile::decodeName(data.Path().c_str())).mkdir(QStringLiteral("copy"));
    QDir(QFile::decodeName(data.Path().c_str())).mkdir(QStringLiteral("other"));
    // link reaches the copy folder through a symlink.
    std::filesystem::create_directory_symlink(data / "copy", data / "link");
    const QString folder = QFile::decodeName((data / "copy").c_str());

    const LocalRunFiles files = LocalRunFilesFor(folder);
    const std::string name = std::filesystem::path(files.socket).filename().string();
    // The socket lies directly in XDG_RUNTIME_DIR.
    EXPECT_EQ(files.socket, (runtime / name).string());
    EXPECT_TRUE(name.starts_with("pebbleJOURNAL-")) << name;
    EXPECT_EQ(files.lock, files.socket + ".lock");
    // The state file goes in a program folder under XDG_STATE_HOME and is named after the socket.
    EXPECT_EQ(files.stateFile, stateHome.Path() / "pebbleJOURNAL" / (name + ".state"));
    // The same folder reached through "..", a trailing slash or the symlink gives the same files.
    EXPECT_EQ(LocalRunFilesFor(folder + "/../copy/"), files);
    EXPECT_EQ(LocalRunFilesFor(QFile::decodeName((data / "link").c_str())), files);
    const LocalRunFiles other = LocalRunFilesFor(QFile::decodeName((data / "other").c_str()));
    // A different folder gets a different socket and state file.
    EXPECT_NE(other.socket, files.socket);
    EXPECT_NE(other.stateFile, files.stateFile);

    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    qputenv("XDG_STATE_HOME", savedStateHome);
}

} // namespace
} // namespace pebble

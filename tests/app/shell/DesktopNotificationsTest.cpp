#include "app/shell/DesktopNotifications.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QProcess>
#include <QStringList>
#include <QVariantMap>
#include <gtest/gtest.h>

#include "support/EventLoopWait.h"
#include "support/TempFolder.h"

namespace pebble {
namespace {

using testing::TempFolder;
using testing::WaitUntil;

const QString service = QStringLiteral("org.freedesktop.Notifications");

// A message bus of the test's own, with no services that it could start.
class PrivateBus {
public:
    PrivateBus()
    {
        folder.Write("bus.conf",
            "<busconfig><listen>unix:path=" + (folder / "bus").string() + "</listen><auth>EXTERNAL</auth>"
            "<policy context=\"default\"><allow send_destination=\"*\"/><allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>");
        // The daemon prints its address once it takes connections.
        daemon_.start(QStringLiteral("dbus-daemon"),
            { QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                QStringLiteral("--config-file=") + QString::fromStdString((folder / "bus.conf").string()) });
        if (daemon_.waitForStarted() && WaitUntil([&] { return daemon_.canReadLine(); }))
            address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }

    ~PrivateBus()
    {
        for (const QString& name : connections_)
            QDBusConnection::disconnectFromBus(name);
        daemon_.terminate();
        if (!daemon_.waitForFinished())
            daemon_.kill();
    }

    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    bool Started() const { return !address_.isEmpty(); }

    QDBusConnection Connect()
    {
        static int made = 0;
        connections_.push_back(QStringLiteral("pebble-test-%1").arg(++made));
        return QDBusConnection::connectToBus(address_, connections_.back());
    }

private:
    TempFolder folder;
    QString address_;
    QProcess daemon_;
    QStringList connections_;
};

enum class Answer { Never, Error, PlainBody, MarkupBody };

// A notification server that answers the capability question as told and
// records what it is sent. It runs on the test's own thread, so it can answer
// nothing while the program under test waits.
class FakeNotificationServer final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    FakeNotificationServer(QDBusConnection bus, Answer answer)
        : bus_(std::move(bus))
        , answer_(answer)
    {
        registered = bus_.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this, QDBusConnection::ExportAllSlots)
            && bus_.registerService(service);
    }

    bool registered = false;
    int questions = 0;
    std::vector<std::string> bodies;

public slots:
    QStringList GetCapabilities(const QDBusMessage& question)
    {
        ++questions;
        switch (answer_) {
        case Answer::Never:
            question.setDelayedReply(true);
            break;
        case Answer::Error:
            question.setDelayedReply(true);
            bus_.send(question.createErrorReply(QDBusError::Failed, QStringLiteral("not now")));
            break;
        case Answer::PlainBody:
            return { QStringLiteral("body") };
        case Answer::MarkupBody:
            return { QStringLiteral("body"), QStringLiteral("body-markup") };
        }
        return {};
    }

    uint Notify(const QString&, uint, const QString&, const QString&, const QString& body, const QStringList&, const QVariantMap&, int)
    {
        bodies.push_back(body.toStdString());
        return static_cast<uint>(bodies.size());
    }

private:
    QDBusConnection bus_;
    Answer answer_;
};

struct AnswerCase {
    Answer answer;
    const char* name;
    std::string laterBody;
};

std::ostream& operator<<(std::ostream& out, const AnswerCase& c)
{
    return out << c.name;
}

const std::string escaped = "Tea &amp; &lt;cake&gt;";

class DesktopNotificationsTest : public ::testing::TestWithParam<AnswerCase> { };

// The first balloon cannot know the answer: a server on this very thread
// cannot give it before ShowBalloon returns, so a waiting ShowBalloon would
// only end by giving up.
TEST_P(DesktopNotificationsTest, AsksOnceWithoutWaitingAndEscapesUntilTheServerSaysPlain)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.Started());
    FakeNotificationServer server(bus.Connect(), GetParam().answer);
    ASSERT_TRUE(server.registered);
    DesktopNotifications notifications(bus.Connect());

    notifications.ShowBalloon(BalloonInfoIcon, "Reminder", "Tea & <cake>");
    ASSERT_TRUE(WaitUntil([&] { return server.bodies.size() == 1; }));
    EXPECT_EQ(server.bodies[0], escaped);

    // The answer comes into effect once it has been read; balloons until then are escaped.
    ASSERT_TRUE(WaitUntil([&] {
        notifications.ShowBalloon(BalloonInfoIcon, "Reminder", "Tea & <cake>");
        return server.bodies.size() >= 5 && server.bodies.back() == GetParam().laterBody;
    }));
    EXPECT_EQ(server.questions, 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, DesktopNotificationsTest,
    ::testing::Values(AnswerCase { Answer::Never, "Never", escaped }, AnswerCase { Answer::Error, "Error", escaped },
        AnswerCase { Answer::PlainBody, "PlainBody", "Tea & <cake>" },
        AnswerCase { Answer::MarkupBody, "MarkupBody", escaped }),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace pebble

#include "DesktopNotificationsTest.moc"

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

enum class Answer { Never, Error, PlainBody, MarkupBody, Actions };

// One Notify call as the server received it.
struct Received {
    QString summary;
    QStringList actions;
    QVariantMap hints;
    int timeout;
};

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
        case Answer::Actions:
            return { QStringLiteral("body"), QStringLiteral("actions") };
        }
        return {};
    }

    uint Notify(const QString&, uint, const QString&, const QString& summary, const QString& body,
        const QStringList& actions, const QVariantMap& hints, int timeout)
    {
        bodies.push_back(body.toStdString());
        received.push_back({ summary, actions, hints, timeout });
        return static_cast<uint>(bodies.size());
    }

public:
    std::vector<Received> received;

    // What a server says when the user acts on notification `id`.
    void Emit(const QString& name, const QVariantList& arguments)
    {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"), service, name);
        signal.setArguments(arguments);
        bus_.send(signal);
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

// Reminders stay on screen and carry their actions; the answers come back
// once for the reminder they belong to, and the announcements stay as they were.
TEST(DesktopRemindersTest, StayUntilAnsweredAndComeBackOnceWithTheirAnswer)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.Started());
    FakeNotificationServer server(bus.Connect(), Answer::Actions);
    ASSERT_TRUE(server.registered);
    DesktopNotifications notifications(bus.Connect());
    std::vector<std::string> answers;
    QObject::connect(&notifications, &DesktopNotifications::ReminderOpened, [&](const SentReminder& reminder) {
        answers.push_back("open " + reminder.text + " " + std::to_string(reminder.day.Day()) + " "
            + reminder.activationToken.toStdString());
    });
    QObject::connect(&notifications, &DesktopNotifications::ReminderSnoozed, [&](const SentReminder& reminder, int minutes) {
        answers.push_back("snooze " + std::to_string(minutes) + " " + reminder.title + " " + reminder.text);
    });
    const Date day = *Date::FromParts(2004, 3, 12);

    notifications.ShowBalloon(BalloonInfoIcon, "Friday, 12 March 2004", "No appointments on this day");
    // Until the server has said it shows actions, none are sent.
    std::size_t sent = 1;
    ASSERT_TRUE(WaitUntil([&] {
        notifications.ShowReminder("Reminder", "Dentist (11:00)", day);
        ++sent;
        return !server.received.empty() && !server.received.back().actions.isEmpty();
    }));
    ASSERT_TRUE(WaitUntil([&] { return server.received.size() == sent; }));
    const uint dentist = static_cast<uint>(sent);
    notifications.ShowReminder("5 Minute Reminder", "Bus (11:05)", day);
    notifications.ShowReminder("Missed reminders", "Reminder: Lunch (10:00)", std::nullopt);
    ASSERT_TRUE(WaitUntil([&] { return server.received.size() == dentist + 2; }));

    const Received& announcement = server.received.front();
    EXPECT_EQ(announcement.timeout, -1);
    EXPECT_FALSE(announcement.hints.contains(QStringLiteral("urgency")));
    EXPECT_TRUE(announcement.actions.isEmpty());
    for (std::size_t i = 1; i < server.received.size(); ++i) {
        const Received& reminder = server.received[i];
        EXPECT_EQ(reminder.timeout, 0);
        EXPECT_EQ(reminder.hints.value(QStringLiteral("urgency")).metaType(), QMetaType::fromType<uchar>());
        EXPECT_EQ(reminder.hints.value(QStringLiteral("urgency")).value<uchar>(), 2);
    }
    EXPECT_EQ(server.received[dentist - 1].actions,
        (QStringList { "default", "Open the calendar", "snooze-5", "Snooze 5 minutes", "snooze-15", "Snooze 15 minutes" }));
    EXPECT_TRUE(server.received.back().actions.isEmpty()); // the missed list has nothing to offer

    server.Emit(QStringLiteral("ActivationToken"), { dentist, QStringLiteral("token-1") });
    server.Emit(QStringLiteral("ActionInvoked"), { dentist, QStringLiteral("default") });
    server.Emit(QStringLiteral("ActionInvoked"), { dentist, QStringLiteral("snooze-5") }); // answered already
    server.Emit(QStringLiteral("NotificationClosed"), { dentist + 1, 2u });
    server.Emit(QStringLiteral("ActionInvoked"), { dentist + 1, QStringLiteral("snooze-15") }); // closed
    server.Emit(QStringLiteral("ActionInvoked"), { 1u, QStringLiteral("default") }); // the announcement
    ASSERT_TRUE(WaitUntil([&] { return !answers.empty(); }));
    const uint busAgain = static_cast<uint>(server.received.size() + 1);
    notifications.ShowReminder("5 Minute Reminder", "Bus (11:05)", day);
    ASSERT_TRUE(WaitUntil([&] { return server.received.size() == busAgain; }));
    server.Emit(QStringLiteral("ActionInvoked"), { busAgain, QStringLiteral("snooze-15") });
    ASSERT_TRUE(WaitUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (std::vector<std::string> { "open Dentist (11:00) 12 token-1", "snooze 15 5 Minute Reminder Bus (11:05)" }));
}

// A deletion's notice offers "Undo" once the server has said it shows
// actions; the answer comes back once, and only for such a notice.
TEST(DesktopUndoTest, ADeletionOffersUndoAndItsAnswerComesBackOnce)
{
    PrivateBus bus;
    ASSERT_TRUE(bus.Started());
    FakeNotificationServer server(bus.Connect(), Answer::Actions);
    ASSERT_TRUE(server.registered);
    DesktopNotifications notifications(bus.Connect());
    int undos = 0;
    QObject::connect(&notifications, &DesktopNotifications::UndoChosen, [&] { ++undos; });

    std::size_t sent = 0;
    ASSERT_TRUE(WaitUntil([&] {
        notifications.ShowUndoable("Appointment deleted", "Dentist (09:30) on Tuesday, 12 March 2024");
        ++sent;
        return !server.received.empty() && !server.received.back().actions.isEmpty();
    }));
    ASSERT_TRUE(WaitUntil([&] { return server.received.size() == sent; }));
    const uint notice = static_cast<uint>(sent);
    EXPECT_TRUE(server.received.front().actions.isEmpty());
    EXPECT_EQ(server.received.back().actions, (QStringList { "undo", "Undo" }));
    EXPECT_EQ(server.received.back().timeout, -1);

    server.Emit(QStringLiteral("ActionInvoked"), { 1u, QStringLiteral("undo") }); // sent without the action
    server.Emit(QStringLiteral("ActionInvoked"), { notice, QStringLiteral("undo") });
    server.Emit(QStringLiteral("ActionInvoked"), { notice, QStringLiteral("undo") }); // answered already
    ASSERT_TRUE(WaitUntil([&] { return undos > 0; }));
    notifications.ShowBalloon(BalloonInfoIcon, "Undo", "Deleted appointment restored.");
    ASSERT_TRUE(WaitUntil([&] { return server.received.size() == sent + 1; }));
    EXPECT_EQ(undos, 1);
}

} // namespace
} // namespace pebble

#include "DesktopNotificationsTest.moc"

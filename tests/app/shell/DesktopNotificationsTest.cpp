#include "app/shell/DesktopNotifications.h"

#include <filesystem>
#include <memory>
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

#include "core/common/DateText.h"
#include "core/reminders/ReminderStateFile.h"

#include "app/owner/HiddenFrm.h"
#include "app/shell/ReminderActions.h"
#include "app/shell/TrayIcon.h"
#include "support/EventLoopWait.h"
#include "support/RecordingMessageBoxes.h"
#include "support/SetClock.h"
#include "support/TempFolder.h"

namespace pebble {
namespace {

using testing::RecordingMessageBoxes;
using testing::SetClock;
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

    void CloseNotification(uint id) { closed.push_back(id); }

public:
    std::vector<Received> received;
    std::vector<uint> closed;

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
    // Answered, they leave the screen, whatever the server does with them.
    ASSERT_TRUE(WaitUntil([&] { return server.closed.size() == 2; }));
    EXPECT_EQ(server.closed, (std::vector<uint> { dentist, busAgain }));
}

Date At(int hour, int minute, int second = 0)
{
    return *Date::FromParts(2004, 3, 12, hour, minute, second);
}

// Runs of the program on one data folder, its reminders going to the fake
// server as the program sends them, their answers wired back as the program
// wires them.
class ReminderRunsTest : public ::testing::Test {
protected:
    struct Run {
        explicit Run(ReminderRunsTest& test)
            : notifications(test.bus.Connect())
            , owner(state, test.clock, boxes, tray, test.folder.Path(), test.folder / ReminderStateFileName)
        {
            QObject::connect(&notifications, &DesktopNotifications::ReminderSent, [&test] { ++test.sent; });
            QObject::connect(&notifications, &DesktopNotifications::ReminderClosed, [&test] { ++test.dismissed; });
            owner.Load();
        }

        JournalState state;
        RecordingMessageBoxes boxes;
        DesktopNotifications notifications;
        TrayIcon tray { notifications, [] { return 6; } };
        HiddenFrm owner;
        ReminderActions actions { notifications, owner };
    };

    ReminderRunsTest()
    {
        folder.Write("Options.txt", " 0\r\n 1\r\n");
        std::string appointments;
        for (const char* time : { "10:55", "10:56", "10:57", "10:58" })
            appointments += std::string(time) + " 12/03/2004 Bus @  @ False @ False @ False @ False @ True\r\n";
        folder.Write("Appointments.txt", appointments);
    }

    // The reminder pass of the minute `at` lies in: the minute's reminder reaches the server.
    void Pass(Run& run, Date at)
    {
        clock.Set(at);
        const std::size_t before = server.received.size();
        run.owner.ReminderTimer().start(0);
        ASSERT_TRUE(WaitUntil([&] { return server.received.size() == before + 1; })) << Time24Text(at);
    }

    // The ids of the reminders the server received with their actions.
    std::vector<uint> WithActions() const
    {
        std::vector<uint> ids;
        for (std::size_t i = 0; i < server.received.size(); ++i) {
            if (!server.received[i].actions.isEmpty())
                ids.push_back(static_cast<uint>(i + 1));
        }
        return ids;
    }

    PrivateBus bus;
    FakeNotificationServer server { bus.Connect(), Answer::Actions };
    TempFolder folder;
    SetClock clock { At(10, 54, 30) };
    int sent = 0;
    int dismissed = 0;
};

// Their answers would reach no run: the end of the run closes them, and the
// next start lists them, but not the one the user dismissed.
TEST_F(ReminderRunsTest, RemindersOnTheDesktopAreClosedAtTheEndAndListedAtTheNextStart)
{
    ASSERT_TRUE(bus.Started());
    ASSERT_TRUE(server.registered);
    auto run = std::make_unique<Run>(*this);
    for (int minute = 55; minute <= 58; ++minute)
        Pass(*run, At(10, minute, 5));
    // The first reminder asks what the server can do, and goes without actions.
    const std::vector<uint> withActions = WithActions();
    ASSERT_GE(withActions.size(), 2u);
    ASSERT_TRUE(WaitUntil([&] { return sent == static_cast<int>(withActions.size()); }));
    server.Emit(QStringLiteral("NotificationClosed"), { withActions.front(), 2u });
    ASSERT_TRUE(WaitUntil([&] { return dismissed == 1; }));

    run->owner.close();
    const std::vector<uint> stillThere(withActions.begin() + 1, withActions.end());
    ASSERT_TRUE(WaitUntil([&] { return server.closed.size() >= stillThere.size(); }));
    EXPECT_EQ(server.closed, stillThere);
    run.reset();

    clock.Set(At(11, 5));
    run = std::make_unique<Run>(*this);
    ASSERT_TRUE(WaitUntil([&] { return server.received.back().summary == QStringLiteral("Missed reminders"); }));
    std::string listed;
    for (const uint id : stillThere)
        listed += (listed.empty() ? "" : "\n") + std::string("Reminder: Bus (") + server.bodies[id - 1].substr(5, 5) + ")";
    EXPECT_EQ(server.bodies.back(), listed);
    run->owner.close();
}

// A snooze takes the notification off the screen at once; the reminder comes
// back five minutes on, saying it was snoozed, with its actions again.
TEST_F(ReminderRunsTest, SnoozeClosesTheNotificationAndTheReminderComesBackSnoozed)
{
    ASSERT_TRUE(bus.Started());
    ASSERT_TRUE(server.registered);
    Run run(*this);
    // The first reminder asks what the server can do; the answer may take
    // another pass or two to arrive on a busy machine.
    int minute = 55;
    while (WithActions().empty() && minute <= 58)
        Pass(run, At(10, minute++, 5));
    ASSERT_EQ(WithActions().size(), 1u);
    const uint shown = WithActions().front();
    const int shownMinute = minute - 1;
    ASSERT_TRUE(WaitUntil([&] { return sent == 1; }));

    server.Emit(QStringLiteral("ActionInvoked"), { shown, QStringLiteral("snooze-5") });
    ASSERT_TRUE(WaitUntil([&] { return !server.closed.empty(); }));
    EXPECT_EQ(server.closed, std::vector<uint> { shown });

    while (minute <= 58)
        Pass(run, At(10, minute++, 5));
    Pass(run, At(11, shownMinute + 5 - 60, 5));
    EXPECT_EQ(server.received.back().summary, QStringLiteral("Snoozed: Reminder"));
    EXPECT_EQ(server.bodies.back(), "Bus (10:" + std::to_string(shownMinute) + ")");
    EXPECT_FALSE(server.received.back().actions.isEmpty());
    run.owner.close();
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

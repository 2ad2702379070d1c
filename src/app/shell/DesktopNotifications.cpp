/*
 * Talks to the desktop's notification server over D-Bus, building each Notify call in
 * NotifyMessage. Plain balloons are sent without waiting, while notifications with actions use an
 * asynchronous call, because the id in the reply must be kept. The first Notify also sends
 * GetCapabilities once, and its answer decides markup escaping and whether later reminders and
 * undoable notices carry actions. The ids live in reminders_ and undoables_, where the server's
 * ActionInvoked and NotificationClosed signals look them up, erase them and turn them into this
 * object's signals. CloseReminders sets remindersClosed_, so a reminder id that arrives afterwards
 * is closed at once instead of kept.
 */
#include "app/shell/DesktopNotifications.h"

#include <utility>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

#include "core/shell/BalloonText.h"
#include "app/common/QtText.h"

namespace pebble {

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");

// Action keys the server sends back in ActionInvoked; in an actions list each key is followed by
// its label, and "default" is the key servers use for a click on the notification itself.
const QString defaultAction = QStringLiteral("default");
const QString snooze5Action = QStringLiteral("snooze-5");
const QString snooze15Action = QStringLiteral("snooze-15");
const QString undoAction = QStringLiteral("undo");

// Critical notifications are the ones servers keep on screen.
constexpr uchar criticalUrgency = 2;
// Notify timeouts are in milliseconds: -1 leaves the expiry to the server, and 0 keeps the
// notification until it is closed; closingWait bounds the ping in CloseReminders.
constexpr int serversUsualTime = -1;
constexpr int neverExpire = 0;
constexpr int closingWait = 1000; // ms

// Every call goes to the same service, object path and interface (which shares the service's
// name); only the method differs.
QDBusMessage Call(const QString& method)
{
    return QDBusMessage::createMethodCall(service, path, service, method);
}

} // namespace

DesktopNotifications::DesktopNotifications(QDBusConnection bus)
    : bus_(std::move(bus))
{
    // Signals are matched to the service's present owner: those of another
    // program on the bus never reach these slots.
    bus_.connect(service, path, service, QStringLiteral("ActivationToken"), this, SLOT(ActivationToken(uint, QString)));
    bus_.connect(service, path, service, QStringLiteral("ActionInvoked"), this, SLOT(ActionInvoked(uint, QString)));
    bus_.connect(service, path, service, QStringLiteral("NotificationClosed"), this, SLOT(NotificationClosed(uint, uint)));
}

// Static, so it asks the session bus rather than bus_: the service counts if it is registered now
// or listed as activatable, and the second test is a blocking call to the bus daemon.
bool DesktopNotifications::ServiceAvailable()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    const QDBusConnectionInterface* busDaemon = bus.interface();
    return busDaemon->isServiceRegistered(service) || busDaemon->activatableServiceNames().value().contains(service);
}

QDBusMessage DesktopNotifications::NotifyMessage(
    int iconKind, std::string_view title, std::string_view text, const QStringList& actions, const QVariantMap& hints, int timeout)
{
    // Asked first so that the very first notification starts the question; its answer cannot be in
    // yet, so that body is built with markup treated as read, and escaped. The arguments follow
    // the fixed order of Notify: name, replaces id, icon, summary, body, actions, hints, timeout.
    AskCapabilities();
    QDBusMessage message = Call(QStringLiteral("Notify"));
    message << QStringLiteral("pebbleJOURNAL") // app_name
            << 0u // replaces_id: every notification is one of its own
            << (iconKind == BalloonInfoIcon ? QStringLiteral("dialog-information") : QString()) // app_icon
            << ToQString(title) // summary, always plain text
            << ToQString(NotificationBody(text, serverReadsMarkup_.value_or(true))) // body
            << actions << hints << timeout;
    return message;
}

void DesktopNotifications::ShowBalloon(int iconKind, std::string_view title, std::string_view text)
{
    // Sent without waiting for a reply, so no id is kept and no action can come back from it.
    bus_.send(NotifyMessage(iconKind, title, text, {}, {}, serversUsualTime));
}

void DesktopNotifications::ShowReminder(std::string_view title, std::string_view text, std::optional<Date> day)
{
    // The urgency hint goes as a byte, the type this hint takes.
    const QVariantMap hints { { QStringLiteral("urgency"), QVariant::fromValue(criticalUrgency) } };
    // With no day there is nothing to open or snooze. serverShowsActions_ is read before
    // NotifyMessage asks, so any reminder sent before the capabilities answer arrives goes without
    // actions.
    if (!day || !serverShowsActions_) {
        bus_.send(NotifyMessage(BalloonInfoIcon, title, text, {}, hints, neverExpire));
        return;
    }
    const QStringList actions { defaultAction, QStringLiteral("Open the calendar"), snooze5Action,
        QStringLiteral("Snooze 5 minutes"), snooze15Action, QStringLiteral("Snooze 15 minutes") };
    // asyncCall rather than send, because the reply carries the id that later signals name; the
    // watcher is parented to this object and deletes itself once answered.
    auto* answer = new QDBusPendingCallWatcher(
        bus_.asyncCall(NotifyMessage(BalloonInfoIcon, title, text, actions, hints, neverExpire)), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this,
        [this, reminder = SentReminder { std::string(title), std::string(text), *day, {} }](QDBusPendingCallWatcher* finished) {
            const QDBusPendingReply<uint> id = *finished;
            finished->deleteLater();
            // A failed or rejected call gives no id, so no signal is sent and nothing is kept.
            if (!id.isValid())
                return;
            emit ReminderSent(reminder);
            // After CloseReminders, an id that arrives late is closed at once rather than stored,
            // since its actions would reach no one.
            if (remindersClosed_)
                CloseNotification(id.value());
            else
                reminders_[id.value()] = reminder;
        });
}

void DesktopNotifications::ShowUndoable(std::string_view title, std::string_view text)
{
    // Until the server is known to show actions this is a plain balloon, and no Undo can come
    // back.
    if (!serverShowsActions_) {
        ShowBalloon(BalloonInfoIcon, title, text);
        return;
    }
    auto* answer = new QDBusPendingCallWatcher(bus_.asyncCall(NotifyMessage(BalloonInfoIcon, title, text,
                                                   { undoAction, QStringLiteral("Undo") }, {}, serversUsualTime)),
        this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        const QDBusPendingReply<uint> id = *finished;
        // Only the id is kept: choosing Undo carries no data, and UndoChosen just fires.
        if (id.isValid())
            undoables_.insert(id.value());
        finished->deleteLater();
    });
}

void DesktopNotifications::AskCapabilities()
{
    // Asked at most once per object; a failed answer leaves markup unknown and actions off for the
    // rest of the run.
    if (capabilitiesAsked_)
        return;
    capabilitiesAsked_ = true;
    auto* answer = new QDBusPendingCallWatcher(bus_.asyncCall(Call(QStringLiteral("GetCapabilities"))), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        const QDBusPendingReply<QStringList> capabilities = *finished;
        if (capabilities.isValid()) {
            // The capability names are the ones the freedesktop notification specification
            // defines.
            serverReadsMarkup_ = capabilities.value().contains(QStringLiteral("body-markup"));
            serverShowsActions_ = capabilities.value().contains(QStringLiteral("actions"));
        }
        finished->deleteLater();
    });
}

void DesktopNotifications::CloseReminders()
{
    // Set first, so that ids still on their way are closed by ShowReminder's handler instead of
    // kept.
    remindersClosed_ = true;
    for (const auto& [id, reminder] : reminders_)
        CloseNotification(id);
    reminders_.clear();
    // The bus daemon answers in the order it received: once it has, it has
    // the requests sent before. A notification server may be slow or hang.
    bus_.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                  QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")),
        QDBus::Block, closingWait);
}

void DesktopNotifications::CloseNotification(uint id)
{
    QDBusMessage message = Call(QStringLiteral("CloseNotification"));
    // Sent without a reply, so closing an id the server has already dropped reports nothing.
    message << id;
    bus_.send(message);
}

void DesktopNotifications::ActivationToken(uint id, const QString& token)
{
    // Tokens for ids not in reminders_ (undoable notices, other programs' notifications, reminders
    // already answered) are ignored; a kept token travels with the reminder in the later signals.
    if (const auto sent = reminders_.find(id); sent != reminders_.end())
        sent->second.activationToken = token;
}

void DesktopNotifications::ActionInvoked(uint id, const QString& key)
{
    // Undoable notices are checked first: the id is forgotten whatever the key, so one answer is
    // all it gets, and a key other than undo does nothing.
    if (undoables_.erase(id) > 0) {
        if (key == undoAction)
            emit UndoChosen();
        return;
    }
    const auto sent = reminders_.find(id);
    if (sent == reminders_.end())
        return;
    // Answered: a second action on it (a server that keeps it) counts no more.
    const SentReminder reminder = std::move(sent->second);
    // Once erased, the NotificationClosed that follows the close below finds nothing and emits no
    // ReminderClosed.
    reminders_.erase(sent);
    // Servers may keep a notification whose action was chosen: a snoozed one
    // would stay on screen until its copy comes back, an opened one to the
    // end and beyond.
    if (key == defaultAction) {
        CloseNotification(id);
        emit ReminderOpened(reminder);
    } else if (key == snooze5Action || key == snooze15Action) {
        CloseNotification(id);
        // snooze-5 gives 5 minutes and snooze-15 gives 15.
        emit ReminderSnoozed(reminder, key == snooze5Action ? 5 : 15);
    }
}

// The reason is not read: expiry, dismissal and closes sent from here all count the same. A
// reminder closed by CloseReminders, or after an action, is already out of reminders_ and emits
// nothing.
void DesktopNotifications::NotificationClosed(uint id, uint)
{
    undoables_.erase(id);
    const auto closed = reminders_.find(id);
    if (closed == reminders_.end())
        return;
    const SentReminder reminder = std::move(closed->second);
    reminders_.erase(closed);
    emit ReminderClosed(reminder);
}

} // namespace pebble

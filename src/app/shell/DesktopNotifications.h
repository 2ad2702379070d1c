#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include "core/common/Date.h"
#include "core/common/Notifier.h"

namespace pebble {

// A reminder notification as it was sent, and the token the server gave for
// raising a window in answer to it.
struct SentReminder {
    std::string title;
    std::string text;
    Date day;
    QString activationToken;
};

// The freedesktop notification service (org.freedesktop.Notifications),
// which shows balloons on Linux desktops. Nothing here waits for the server:
// one that is slow or hangs must not stall the program.
class DesktopNotifications final : public QObject, public Notifier {
    Q_OBJECT

public:
    explicit DesktopNotifications(QDBusConnection bus = QDBusConnection::sessionBus());

    // True when the service runs on the session bus or the bus can start it.
    static bool ServiceAvailable();

    // Sends one notification for the server's usual time, without waiting for
    // it; a failure is dropped. The first one also asks the server, once,
    // what it can do: whether it reads markup in the body (until the answer
    // is in, and if none comes, "&", "<" and ">" are escaped, which every
    // server that reads markup shows as typed) and whether it shows actions.
    void ShowBalloon(int iconKind, std::string_view title, std::string_view text) override;
    // Critical, never expiring. With a day, and once the server has said it
    // shows actions, it carries "default" (open the calendar on the day) and
    // the two snoozes.
    void ShowReminder(std::string_view title, std::string_view text, std::optional<Date> day) override;
    // The server's usual time; once it has said it shows actions, with "Undo".
    void ShowUndoable(std::string_view title, std::string_view text) override;

    // Closes every reminder with actions still on the desktop, for the end of
    // the run: its answers would reach no one. Waits at most a second for the
    // bus to have taken the requests, which must not be lost as the program
    // ends. A reminder whose id comes later is closed as it comes.
    void CloseReminders();

signals:
    // A reminder with actions is on the desktop.
    void ReminderSent(const pebble::SentReminder& reminder);
    // The desktop took it off the screen without an action chosen.
    void ReminderClosed(const pebble::SentReminder& reminder);
    // The user clicked a reminder notification, or chose its default action;
    // the notification is closed.
    void ReminderOpened(const pebble::SentReminder& reminder);
    // The user chose to see the reminder again that many minutes later; the
    // notification is closed.
    void ReminderSnoozed(const pebble::SentReminder& reminder, int minutes);
    // The user chose "Undo" on a notification of ShowUndoable.
    void UndoChosen();

private slots:
    void ActivationToken(uint id, const QString& token);
    void ActionInvoked(uint id, const QString& key);
    void NotificationClosed(uint id, uint reason);

private:
    void AskCapabilities();
    void CloseNotification(uint id);
    QDBusMessage NotifyMessage(int iconKind, std::string_view title, std::string_view text, const QStringList& actions,
        const QVariantMap& hints, int timeout);

    QDBusConnection bus_;
    bool capabilitiesAsked_ = false;
    std::optional<bool> serverReadsMarkup_; // known once the server answered
    bool serverShowsActions_ = false;
    // Reminders with actions on screen, by the server's id for them.
    std::map<uint, SentReminder> reminders_;
    bool remindersClosed_ = false;
    // Notifications with "Undo" on screen, by the server's id for them.
    std::set<uint> undoables_;
};

} // namespace pebble

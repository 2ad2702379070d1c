#include "app/shell/DesktopNotifications.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

#include "core/shell/BalloonText.h"
#include "app/common/QtText.h"

namespace pebble {

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");

// A server that does not answer this soon would not show anything either.
constexpr int capabilitiesTimeoutMs = 3000;

QDBusMessage Call(const QString& method)
{
    return QDBusMessage::createMethodCall(service, path, service, method);
}

} // namespace

bool DesktopNotifications::ServiceAvailable()
{
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    const QDBusConnectionInterface* busDaemon = bus.interface();
    return busDaemon->isServiceRegistered(service) || busDaemon->activatableServiceNames().value().contains(service);
}

void DesktopNotifications::ShowBalloon(int iconKind, std::string_view title, std::string_view text)
{
    QDBusMessage message = Call(QStringLiteral("Notify"));
    message << QStringLiteral("pebbleJOURNAL") // app_name
            << 0u // replaces_id: every balloon is a notification of its own
            << (iconKind == BalloonInfoIcon ? QStringLiteral("dialog-information") : QString()) // app_icon
            << ToQString(title) // summary, always plain text
            << ToQString(NotificationBody(text, ServerReadsMarkup())) // body
            << QStringList() // actions
            << QVariantMap() // hints
            << -1; // expire_timeout: the server's usual time
    QDBusConnection::sessionBus().send(message);
}

bool DesktopNotifications::ServerReadsMarkup()
{
    if (serverReadsMarkup_)
        return *serverReadsMarkup_;
    const QDBusMessage reply
        = QDBusConnection::sessionBus().call(Call(QStringLiteral("GetCapabilities")), QDBus::Block, capabilitiesTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false; // asked again next time: the server may just be starting
    serverReadsMarkup_ = reply.arguments().constFirst().toStringList().contains(QStringLiteral("body-markup"));
    return *serverReadsMarkup_;
}

} // namespace pebble

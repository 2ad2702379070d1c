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

QDBusMessage Call(const QString& method)
{
    return QDBusMessage::createMethodCall(service, path, service, method);
}

} // namespace

DesktopNotifications::DesktopNotifications(QDBusConnection bus)
    : bus_(std::move(bus))
{
}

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
    AskWhetherServerReadsMarkup();
    QDBusMessage message = Call(QStringLiteral("Notify"));
    message << QStringLiteral("pebbleJOURNAL") // app_name
            << 0u // replaces_id: every balloon is a notification of its own
            << (iconKind == BalloonInfoIcon ? QStringLiteral("dialog-information") : QString()) // app_icon
            << ToQString(title) // summary, always plain text
            << ToQString(NotificationBody(text, serverReadsMarkup_.value_or(true))) // body
            << QStringList() // actions
            << QVariantMap() // hints
            << -1; // expire_timeout: the server's usual time
    bus_.send(message);
}

void DesktopNotifications::AskWhetherServerReadsMarkup()
{
    if (capabilitiesAsked_)
        return;
    capabilitiesAsked_ = true;
    auto* answer = new QDBusPendingCallWatcher(bus_.asyncCall(Call(QStringLiteral("GetCapabilities"))), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        const QDBusPendingReply<QStringList> capabilities = *finished;
        if (capabilities.isValid())
            serverReadsMarkup_ = capabilities.value().contains(QStringLiteral("body-markup"));
        finished->deleteLater();
    });
}

} // namespace pebble

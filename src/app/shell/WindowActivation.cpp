#include "app/shell/WindowActivation.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

namespace pebble {

namespace {

xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name)
{
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t { XCB_ATOM_NONE };
}

void SendToRoot(xcb_connection_t* connection, xcb_window_t root, std::uint32_t mask, const xcb_client_message_event_t& event)
{
    xcb_send_event(connection, 0, root, mask, reinterpret_cast<const char*>(&event));
}

// The X11 side of a launch: the window carries the startup id before it is
// mapped, so that the window manager matches it to the launch, and asks for
// the focus at the moment of the launch rather than at this program's last
// event, which may be long past.
class X11Launch {
public:
    X11Launch(xcb_connection_t* connection, QWidget& window, const std::string& startupId)
        : connection_(connection)
        , window_(static_cast<xcb_window_t>(window.winId()))
        , root_(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root)
        , startupId_(startupId)
    {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window_, Atom(connection_, "_NET_STARTUP_ID"),
            Atom(connection_, "UTF8_STRING"), 8, static_cast<std::uint32_t>(startupId_.size()), startupId_.data());
    }

    // Once the window is shown.
    void Activate() const
    {
        if (const std::optional<std::uint32_t> time = StartupIdTime(startupId_))
            RequestFocus(*time);
        EndLaunch();
        xcb_flush(connection_);
    }

private:
    void RequestFocus(std::uint32_t time) const
    {
        xcb_client_message_event_t event {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window_;
        event.type = Atom(connection_, "_NET_ACTIVE_WINDOW");
        event.data.data32[0] = 1; // asked by an application
        event.data.data32[1] = time;
        SendToRoot(connection_, root_, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT, event);
    }

    // The message goes in pieces of 20 bytes, its closing NUL included.
    void EndLaunch() const
    {
        const std::string message = StartupRemoveMessage(startupId_);
        const std::size_t length = message.size() + 1;
        xcb_client_message_event_t event {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 8;
        event.window = window_;
        event.type = Atom(connection_, "_NET_STARTUP_INFO_BEGIN");
        const xcb_atom_t more = Atom(connection_, "_NET_STARTUP_INFO");
        constexpr std::size_t piece = sizeof(event.data.data8);
        for (std::size_t sent = 0; sent < length; sent += piece) {
            std::memset(event.data.data8, 0, piece);
            std::memcpy(event.data.data8, message.c_str() + sent, std::min(piece, length - sent));
            SendToRoot(connection_, root_, XCB_EVENT_MASK_PROPERTY_CHANGE, event);
            event.type = more;
        }
    }

    xcb_connection_t* connection_;
    xcb_window_t window_;
    xcb_window_t root_;
    std::string startupId_;
};

} // namespace

void ShowWithFocus(QWidget& window, const LaunchTokens& tokens)
{
    const LaunchTokens accepted = AcceptedTokens(tokens);
    // Qt's Wayland activation takes the token from the environment, once.
    if (!accepted.activationToken.empty() && QGuiApplication::platformName() == QStringLiteral("wayland"))
        qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(accepted.activationToken));
    std::optional<X11Launch> launch;
    // Other platforms may answer for X11 too, without a connection.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!accepted.startupId.empty() && x11 != nullptr && x11->connection() != nullptr
        && QGuiApplication::platformName() == QStringLiteral("xcb"))
        launch.emplace(x11->connection(), window, accepted.startupId);
    window.show();
    window.raise();
    window.activateWindow();
    if (launch)
        launch->Activate();
}

} // namespace pebble

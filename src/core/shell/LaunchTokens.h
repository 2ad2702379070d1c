#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pebble {

// What a launcher hands a program it starts so that the program's window may
// take the focus past the window manager's focus-stealing prevention: the
// X11 startup id (DESKTOP_STARTUP_ID) and the Wayland activation token
// (XDG_ACTIVATION_TOKEN). A notification server hands one over the same way
// when its notification is clicked. Empty when not given.
struct LaunchTokens {
    std::string startupId;
    std::string activationToken;

    bool operator==(const LaunchTokens&) const = default;
};

// The longest token taken; launchers' ids run to a few dozen characters.
inline constexpr std::size_t LaunchTokenLimit = 255;

// A token is outside input: it is taken only when it has at most
// LaunchTokenLimit characters, all printable ASCII other than the blank.
bool IsLaunchToken(std::string_view token);

// The tokens with whatever is no token left out.
LaunchTokens AcceptedTokens(LaunchTokens tokens);

// The X server time a launcher writes into its startup id as "_TIME" and
// digits at its end: when the user asked for the program. Nothing when the id
// carries none or it does not fit the server's 32 bits.
std::optional<std::uint32_t> StartupIdTime(std::string_view startupId);

// The startup-notification message that ends the launch of `startupId`,
// "remove: ID=" and the id quoted, as the launcher's busy feedback waits for.
std::string StartupRemoveMessage(std::string_view startupId);

} // namespace pebble

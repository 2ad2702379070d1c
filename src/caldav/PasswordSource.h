#pragma once

#include <optional>
#include <string>

namespace pebble {

// The first line the command prints, run as the user's shell would run it
// when typed, and nothing else added to it; nothing when the command fails
// or prints no line, with `why` saying so.
std::optional<std::string> PasswordFromCommand(const std::string& command, std::string& why);

// Asks on the controlling terminal, without echo; nothing without a terminal.
std::optional<std::string> PasswordFromTerminal(const std::string& prompt);

// The desktop's Secret Service (GNOME Keyring, KWallet), the password kept
// under the server ("https://host:port") and the user. Each says what went
// wrong in `why` when it returns false or nothing.
bool KeepInSecretService(const std::string& server, const std::string& user, const std::string& password, std::string& why);
std::optional<std::string> PasswordFromSecretService(const std::string& server, const std::string& user, std::string& why);
void ForgetInSecretService(const std::string& server, const std::string& user);

} // namespace pebble

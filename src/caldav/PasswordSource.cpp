/*
 * Gets a CalDAV password from one of three places: the first line a shell command prints, a prompt
 * on the controlling terminal with echo off, or the desktop's Secret Service through libsecret.
 * The Secret Service functions can also store and clear a password there. Those calls all share
 * one schema whose two string attributes, server and user, form the lookup key, so storing,
 * looking up and clearing must be given the same server text for the same password. Failures come
 * back as a message in `why`, and each GError is freed here once it has been read.
 */
#include "caldav/PasswordSource.h"

#include <fcntl.h>
#include <libsecret/secret.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>

namespace pebble {

namespace {

const SecretSchema* PasswordSchema()
{
    // Built once, on first use, by the lambda. `made {}` zeroes the unused attribute slots, and
    // the zeroed slot after "user" ends libsecret's attribute list.
    static const SecretSchema schema = [] {
        SecretSchema made {};
        made.name = "org.pebblejournal.CalDAV";
        made.flags = SECRET_SCHEMA_NONE;
        made.attributes[0] = { "server", SECRET_SCHEMA_ATTRIBUTE_STRING };
        made.attributes[1] = { "user", SECRET_SCHEMA_ATTRIBUTE_STRING };
        return made;
    }();
    return &schema;
}

// Takes ownership of the GError and frees it after copying its message. A null error gives a fixed
// message instead.
std::string TakeMessage(GError* error)
{
    std::string message = error != nullptr ? error->message : "no Secret Service answers";
    if (error != nullptr)
        g_error_free(error);
    return message;
}

// Loops because write may take only part of the text. An error or a zero-length write ends the
// loop silently and leaves the rest unwritten.
void WriteAll(int descriptor, const std::string& text)
{
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t part = ::write(descriptor, text.data() + written, text.size() - written);
        if (part <= 0)
            return;
        written += static_cast<std::size_t>(part);
    }
}

} // namespace

std::optional<std::string> PasswordFromCommand(const std::string& command, std::string& why)
{
    // popen runs the command through /bin/sh -c, as the user's shell would
    // run it typed; the program adds nothing to its text.
    std::FILE* output = ::popen(command.c_str(), "re");
    if (output == nullptr) {
        why = "the password command '" + command + "' cannot be started";
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    // All of it is read, so that the command never meets a closed pipe.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, output)) > 0;)
        text.append(buffer, got);
    // pclose returns the wait status. A command killed by a signal has no exit status, so the
    // message then names none.
    const int status = ::pclose(output);
    if (status != 0) {
        why = "the password command '" + command + "' failed"
            + (WIFEXITED(status) ? " with status " + std::to_string(WEXITSTATUS(status)) : std::string());
        return std::nullopt;
    }
    // Only the first line counts, with a trailing carriage return dropped: "secret\r\nrest" gives
    // "secret". An empty first line still gives an empty password; only output with no newline and
    // no text at all is refused.
    const std::size_t lineEnd = text.find('\n');
    std::string password = text.substr(0, lineEnd);
    if (password.ends_with('\r'))
        password.pop_back();
    if (lineEnd == std::string::npos && password.empty()) {
        why = "the password command '" + command + "' printed no password";
        return std::nullopt;
    }
    return password;
}

std::optional<std::string> PasswordFromTerminal(const std::string& prompt)
{
    const int terminal = ::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (terminal < 0)
        return std::nullopt;
    termios before {};
    // When tcgetattr fails, echo is left as it is and the prompt is still shown.
    const bool quiet = ::tcgetattr(terminal, &before) == 0;
    if (quiet) {
        termios silent = before;
        // Turning echo off hides the typed characters. ECHONL still echoes the newline, so the
        // next output starts on a fresh line.
        silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        silent.c_lflag |= ECHONL;
        ::tcsetattr(terminal, TCSANOW, &silent);
    }
    WriteAll(terminal, prompt);
    std::string password;
    char character = 0;
    bool ended = false;
    // Reads one byte at a time up to the newline, which is not kept. End of input or a read error
    // before the newline yields nothing, but the old terminal settings are restored before the
    // descriptor closes either way.
    while (::read(terminal, &character, 1) == 1) {
        if (character == '\n') {
            ended = true;
            break;
        }
        password += character;
    }
    if (quiet)
        ::tcsetattr(terminal, TCSANOW, &before);
    ::close(terminal);
    if (!ended)
        return std::nullopt;
    return password;
}

bool KeepInSecretService(const std::string& server, const std::string& user, const std::string& password, std::string& why)
{
    GError* error = nullptr;
    const std::string label = "pebbleJOURNAL: " + user + " at " + server;
    // The trailing nullptr ends the attribute pairs, which must match the schema's server and
    // user.
    if (secret_password_store_sync(PasswordSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(), password.c_str(), nullptr,
            &error, "server", server.c_str(), "user", user.c_str(), nullptr))
        return true;
    why = TakeMessage(error);
    return false;
}

std::optional<std::string> PasswordFromSecretService(const std::string& server, const std::string& user, std::string& why)
{
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(
        PasswordSchema(), nullptr, &error, "server", server.c_str(), "user", user.c_str(), nullptr);
    // A null result with no error means the lookup ran but found no entry. A found string is
    // copied and then freed with secret_password_free.
    if (found == nullptr) {
        why = error != nullptr ? TakeMessage(error) : "the Secret Service holds no password for " + user + " at " + server;
        return std::nullopt;
    }
    std::string password = found;
    secret_password_free(found);
    return password;
}

void ForgetInSecretService(const std::string& server, const std::string& user)
{
    GError* error = nullptr;
    secret_password_clear_sync(PasswordSchema(), nullptr, &error, "server", server.c_str(), "user", user.c_str(), nullptr);
    // A failure to clear is dropped; only the error is freed.
    if (error != nullptr)
        g_error_free(error);
}

} // namespace pebble

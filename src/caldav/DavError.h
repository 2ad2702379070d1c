#pragma once

#include <exception>
#include <string>

namespace pebble {

// What went wrong talking to the server, as its caller must tell apart.
enum class DavFailure {
    Unreachable,    // no answer: name, connection, TLS, time-out
    LoginRefused,   // 401
    NotCalDav,      // answers, but not as a CalDAV server
    Changed,        // 412: someone changed or removed the item meanwhile
    Insecure,       // a password would go over plain http to another machine
    StaleSyncToken, // the server no longer knows the sync token
    Refused,        // any other answer that is not a success
};

// Raised by the CalDAV client; its line is one sentence a user can act on.
class DavError : public std::exception {
public:
    DavError(DavFailure failure, std::string line) : failure_(failure), line_(std::move(line)) { }

    DavFailure Failure() const { return failure_; }
    const std::string& Line() const { return line_; }
    const char* what() const noexcept override { return line_.c_str(); }

private:
    DavFailure failure_;
    std::string line_;
};

} // namespace pebble

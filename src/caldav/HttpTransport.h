#pragma once

#include <memory>
#include <string>
#include <vector>

#include "caldav/DavUrl.h"

namespace pebble {

struct HttpRequest {
    std::string method;
    DavUrl url;
    // Whole header lines, "Depth: 1".
    std::vector<std::string> headers;
    std::string body;
};

struct HttpReply {
    int status = 0;
    std::string body;
    // The headers the client reads, empty when absent.
    std::string etag;
    std::string location;
    std::string dav;
};

// Why no password goes to this address, as one line.
std::string InsecureLine(const DavUrl& url);

// One login on one server, over one connection kept open between requests.
// Certificates are verified; redirects are not followed here, so that each
// address the caller goes on to is checked as the first one was.
class HttpTransport {
public:
    // An empty user sends no login.
    HttpTransport(std::string user, std::string password);
    ~HttpTransport();
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    // The reply, whatever its status; raises DavError for no reply
    // (Unreachable) and before sending a password over plain http to
    // anything but this machine (Insecure).
    HttpReply Send(const HttpRequest& request);

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
    std::string user_;
    std::string password_;
};

} // namespace pebble

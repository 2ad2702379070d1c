/*
 * Sends one HTTP request through a libcurl easy handle that HttpTransport owns and reuses. Send
 * first refuses a password bound for plain http off this machine. It then resets the handle, sets
 * every option afresh and gathers the reply: the body through AppendBody, and the ETag, Location
 * and DAV headers through ReadHeader, into one HttpReply. A failed transfer becomes a DavError of
 * kind Unreachable; any HTTP status, success or not, is returned for the caller to judge.
 */
#include "caldav/HttpTransport.h"

#include <curl/curl.h>

#include "caldav/DavError.h"

namespace pebble {

namespace {

// libcurl's element size is 1, so the count named size here is the byte count; returning it tells
// libcurl that every byte was taken.
std::size_t AppendBody(char* data, std::size_t, std::size_t size, void* reply)
{
    static_cast<HttpReply*>(reply)->body.append(data, size);
    return size;
}

std::string_view TrimmedValue(std::string_view value)
{
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' '))
        value.remove_suffix(1);
    return value;
}

bool NameIs(std::string_view line, std::string_view name)
{
    // The line must run past the name, with a colon directly after it.
    if (line.size() <= name.size() || line[name.size()] != ':')
        return false;
    // OR-ing 0x20 lowers ASCII letters, so the name must be given in lower case: "ETag: x" matches
    // "etag".
    for (std::size_t i = 0; i < name.size(); ++i)
        if ((line[i] | 0x20) != name[i])
            return false;
    return true;
}

std::size_t ReadHeader(char* data, std::size_t, std::size_t size, void* reply)
{
    auto& answer = *static_cast<HttpReply*>(reply);
    const std::string_view line(data, size);
    // A new status line: the headers of an interim answer are forgotten.
    if (line.starts_with("HTTP/")) {
        answer.etag.clear();
        answer.location.clear();
        answer.dav.clear();
    }
    // The value after the colon is trimmed of blanks and the line end; a repeated header keeps the
    // last value.
    for (auto [name, field] : { std::pair { "etag", &answer.etag }, { "location", &answer.location }, { "dav", &answer.dav } })
        if (NameIs(line, name))
            *field = std::string(TrimmedValue(line.substr(std::string_view(name).size() + 1)));
    return size;
}

} // namespace

std::string InsecureLine(const DavUrl& url)
{
    return "will not send the password over plain http to " + url.host + "; use its https address";
}

struct HttpTransport::Connection {
    Connection()
    {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        handle = curl_easy_init();
    }
    ~Connection()
    {
        curl_easy_cleanup(handle);
        curl_global_cleanup();
    }
    CURL* handle = nullptr;
};

HttpTransport::HttpTransport(std::string user, std::string password)
    : connection_(std::make_unique<Connection>()), user_(std::move(user)), password_(std::move(password))
{
}

HttpTransport::~HttpTransport() = default;

HttpReply HttpTransport::Send(const HttpRequest& request)
{
    // This is checked before the handle is touched, so nothing is sent to that address.
    if (!user_.empty() && !MayCarryPassword(request.url))
        throw DavError(DavFailure::Insecure, InsecureLine(request.url));
    CURL* curl = connection_->handle;
    if (curl == nullptr)
        throw DavError(DavFailure::Unreachable, "cannot start the network library");
    // A reset keeps the open connection for the next request.
    curl_easy_reset(curl);
    HttpReply reply;
    char errorText[CURL_ERROR_SIZE] = {};
    const std::string url = request.url.Text();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    // The 15 seconds cover only setting up the connection; the stall limit below covers the
    // transfer.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 15L);
    // A server that stops sending: a large listing is slow, but never silent this long.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 120L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    // A PUT with an empty body still sends a zero-length body. HEAD needs NOBODY, or libcurl would
    // wait for a body that never comes.
    if (!request.body.empty() || request.method == "PUT") {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    } else if (request.method == "HEAD") {
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    }
    if (!user_.empty()) {
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
        curl_easy_setopt(curl, CURLOPT_USERNAME, user_.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password_.c_str());
    }
    // An empty "Expect:" stops libcurl from adding Expect: 100-continue, so the body goes out
    // without waiting for an interim answer.
    curl_slist* headers = curl_slist_append(nullptr, "Expect:");
    for (const std::string& header : request.headers)
        headers = curl_slist_append(headers, header.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &ReadHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &reply);
    const CURLcode result = curl_easy_perform(curl);
    // The list is freed before the result check, so a failed transfer does not leak it.
    curl_slist_free_all(headers);
    if (result != CURLE_OK)
        throw DavError(DavFailure::Unreachable,
            "cannot reach " + request.url.authority + ": " + (errorText[0] != '\0' ? errorText : curl_easy_strerror(result)));
    long status = 0;
    // Because redirects are not followed, this is the status of the one answer, returned even for
    // errors.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    reply.status = static_cast<int>(status);
    return reply;
}

} // namespace pebble

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "caldav/XmlTree.h"

namespace pebble {

// One member of a WebDAV multi-status answer.
struct DavResponse {
    // As the server wrote it, percent-encoding and all.
    std::string href;
    // The response's own status, as sync-collection gives 404 for a removed
    // member; 0 when it has none and speaks through its properties.
    int status = 0;
    // The properties the server answered with 200, children of one element.
    XmlElement properties;

    // The text of a found property, trimmed; empty when it was not found.
    std::string Text(std::string_view nameSpace, std::string_view name) const;
    // The href inside a found property (current-user-principal and the like).
    std::string HrefIn(std::string_view nameSpace, std::string_view name) const;
    // Whether resourcetype holds that type.
    bool IsOfType(std::string_view nameSpace, std::string_view name) const;
    // Whether supported-report-set names that report.
    bool SupportsReport(std::string_view nameSpace, std::string_view name) const;
    // The component names of supported-calendar-component-set; empty when not given.
    std::vector<std::string> CalendarComponents() const;
};

struct Multistatus {
    std::vector<DavResponse> responses;
    // sync-collection's new token; empty for other answers.
    std::string syncToken;
};

// The status code of a status line such as "HTTP/1.1 404 Not Found"; 0 when
// there is none.
int StatusOfLine(std::string_view line);

// Reads a multistatus document; nothing when the text is not one.
std::optional<Multistatus> ReadMultistatus(std::string_view text);

} // namespace pebble

/*
 * Reads WebDAV multistatus XML into one DavResponse per response element and answers property
 * questions on each. ReadMultistatus checks the root, takes the sync token, and moves the children
 * of each prop inside a 200 propstat into the response's properties. The query methods therefore
 * search one flat list of found properties.
 */
#include "caldav/Multistatus.h"

namespace pebble {

namespace {

std::string Dav(std::string_view name)
{
    return XmlName(DavNamespace, name);
}

} // namespace

int StatusOfLine(std::string_view line)
{
    // "HTTP/1.1 404 Not Found" gives 404: three digits right after the first blank. Fewer than
    // three characters there, or a non-digit among them, gives 0.
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos || line.size() < blank + 4)
        return 0;
    int status = 0;
    for (const char digit : line.substr(blank + 1, 3)) {
        if (digit < '0' || digit > '9')
            return 0;
        status = status * 10 + (digit - '0');
    }
    return status;
}

std::string DavResponse::Text(std::string_view nameSpace, std::string_view name) const
{
    return properties.ChildText(XmlName(nameSpace, name));
}

std::string DavResponse::HrefIn(std::string_view nameSpace, std::string_view name) const
{
    const XmlElement* property = properties.Child(XmlName(nameSpace, name));
    // The result is empty both when the property is missing and when it holds no DAV href.
    return property != nullptr ? property->ChildText(Dav("href")) : std::string();
}

bool DavResponse::IsOfType(std::string_view nameSpace, std::string_view name) const
{
    const XmlElement* type = properties.Child(Dav("resourcetype"));
    return type != nullptr && type->Child(XmlName(nameSpace, name)) != nullptr;
}

bool DavResponse::SupportsReport(std::string_view nameSpace, std::string_view name) const
{
    const XmlElement* set = properties.Child(Dav("supported-report-set"));
    if (set == nullptr)
        return false;
    const std::string wanted = XmlName(nameSpace, name);
    // Each child is expected to wrap a DAV report element, which in turn holds the named report.
    for (const XmlElement& supported : set->children) {
        const XmlElement* report = supported.Child(Dav("report"));
        if (report != nullptr && report->Child(wanted) != nullptr)
            return true;
    }
    return false;
}

std::vector<std::string> DavResponse::CalendarComponents() const
{
    std::vector<std::string> components;
    const XmlElement* set = properties.Child(XmlName(CalDavNamespace, "supported-calendar-component-set"));
    if (set == nullptr)
        return components;
    for (const XmlElement& component : set->children)
        if (component.name == XmlName(CalDavNamespace, "comp"))
            components.push_back(component.Attribute("name"));
    return components;
}

std::optional<Multistatus> ReadMultistatus(std::string_view text)
{
    std::optional<XmlElement> root = ParseXml(text);
    if (!root || root->name != Dav("multistatus"))
        return std::nullopt;
    Multistatus answer;
    answer.syncToken = root->ChildText(Dav("sync-token"));
    // The elements are non-const so that their properties can be moved out of the parsed tree
    // instead of copied.
    for (XmlElement& element : root->children) {
        if (element.name != Dav("response"))
            continue;
        DavResponse& response = answer.responses.emplace_back();
        response.href = element.ChildText(Dav("href"));
        response.status = StatusOfLine(element.ChildText(Dav("status")));
        for (XmlElement& propstat : element.children) {
            // Properties answered with another status, such as 404 for one the server lacks, are
            // dropped and so read as absent.
            if (propstat.name != Dav("propstat") || StatusOfLine(propstat.ChildText(Dav("status"))) != 200)
                continue;
            for (XmlElement& prop : propstat.children)
                if (prop.name == Dav("prop"))
                    for (XmlElement& property : prop.children)
                        response.properties.children.push_back(std::move(property));
        }
    }
    return answer;
}

} // namespace pebble

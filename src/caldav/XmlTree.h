#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pebble {

// One element of an XML answer, its name qualified by its namespace as
// "namespace name" ("DAV: href"; a name without namespace stands alone),
// so that the prefixes a server picks play no part.
struct XmlElement {
    std::string name;
    // The element's own character data, its children's left out.
    std::string text;
    // Attributes by their name as written, without namespace (comp's "name").
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlElement> children;

    // The first child of that name, or nullptr.
    const XmlElement* Child(std::string_view childName) const;
    // The text of the child of that name, trimmed of blanks; empty without one.
    std::string ChildText(std::string_view childName) const;
    // The attribute's value; empty without it.
    std::string Attribute(std::string_view attributeName) const;
};

// The namespaces of the answers read here.
inline constexpr std::string_view DavNamespace = "DAV:";
inline constexpr std::string_view CalDavNamespace = "urn:ietf:params:xml:ns:caldav";
inline constexpr std::string_view CalendarServerNamespace = "http://calendarserver.org/ns/";

// A name as XmlElement holds it.
std::string XmlName(std::string_view nameSpace, std::string_view name);

// The document's root element, or nothing when the text is not well-formed XML.
std::optional<XmlElement> ParseXml(std::string_view text);

// Text for the inside of an element or an attribute in quotes.
std::string XmlEscaped(std::string_view text);

} // namespace pebble

/*
 * Turns an XML answer into a tree of XmlElement values using expat, which reports start tags, end
 * tags and text through three callbacks that share one TreeBuilder. The parser is created with a
 * blank as its namespace separator, so every name arrives as "namespace name" and matches what
 * XmlName builds. ParseXml gives nothing when expat reports an error or when no root element
 * opened. Lookups return the first child or attribute with a given name, and XmlEscaped prepares
 * text for writing.
 */
#include "caldav/XmlTree.h"

#include <expat.h>

#include <memory>

namespace pebble {

namespace {

struct TreeBuilder {
    XmlElement root;
    // The open elements, innermost last; root is the first once it opened.
    std::vector<XmlElement*> open;
    bool rootSeen = false;
};

void StartElement(void* data, const XML_Char* name, const XML_Char** attributes)
{
    auto& builder = *static_cast<TreeBuilder*>(data);
    XmlElement* element = nullptr;
    // An empty stack means the root is opening. Every later element becomes the last child of the
    // innermost open one.
    if (builder.open.empty()) {
        builder.rootSeen = true;
        element = &builder.root;
    } else {
        element = &builder.open.back()->children.emplace_back();
    }
    element->name = name;
    // expat passes attributes as a null-ended array of name and value strings, in pairs.
    for (; attributes[0] != nullptr; attributes += 2)
        element->attributes.emplace_back(attributes[0], attributes[1]);
    builder.open.push_back(element);
}

void EndElement(void* data, const XML_Char*)
{
    static_cast<TreeBuilder*>(data)->open.pop_back();
}

void CharacterData(void* data, const XML_Char* text, int length)
{
    auto& builder = *static_cast<TreeBuilder*>(data);
    // Text goes to the innermost open element only. It may arrive in several calls, so it is
    // appended.
    if (!builder.open.empty())
        builder.open.back()->text.append(text, static_cast<std::size_t>(length));
}

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    // The blanks are space, tab, CR and LF; text that is all blanks gives an empty view.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

const XmlElement* XmlElement::Child(std::string_view childName) const
{
    for (const XmlElement& child : children)
        if (child.name == childName)
            return &child;
    return nullptr;
}

std::string XmlElement::ChildText(std::string_view childName) const
{
    const XmlElement* child = Child(childName);
    // A missing child and an empty one both give an empty string.
    return child != nullptr ? std::string(Trimmed(child->text)) : std::string();
}

std::string XmlElement::Attribute(std::string_view attributeName) const
{
    for (const auto& [attribute, value] : attributes)
        if (attribute == attributeName)
            return value;
    return {};
}

std::string XmlName(std::string_view nameSpace, std::string_view name)
{
    return std::string(nameSpace) + ' ' + std::string(name);
}

std::optional<XmlElement> ParseXml(std::string_view text)
{
    // A blank separates namespace and name: a namespace name never holds one.
    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(
        XML_ParserCreateNS(nullptr, ' '), &XML_ParserFree);
    if (!parser)
        return std::nullopt;
    TreeBuilder builder;
    XML_SetUserData(parser.get(), &builder);
    XML_SetElementHandler(parser.get(), &StartElement, &EndElement);
    XML_SetCharacterDataHandler(parser.get(), &CharacterData);
    // Fed in pieces: expat takes an int length.
    constexpr std::size_t piece = 1 << 20;
    do {
        const std::string_view part = text.substr(0, piece);
        text.remove_prefix(part.size());
        if (XML_Parse(parser.get(), part.data(), static_cast<int>(part.size()), text.empty()) != XML_STATUS_OK)
            return std::nullopt;
    } while (!text.empty());
    if (!builder.rootSeen)
        return std::nullopt;
    return std::move(builder.root);
}

std::string XmlEscaped(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    // Apostrophes are not escaped, so attribute text belongs in double quotes.
    for (const char character : text) {
        switch (character) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += character;
        }
    }
    return escaped;
}

} // namespace pebble

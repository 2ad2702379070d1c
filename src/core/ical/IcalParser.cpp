#include "core/ical/IcalParser.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace pebble {

namespace {

// Upper-cases a name where it stands in the text and gives it back.
std::string_view Upper(char* begin, std::size_t size)
{
    std::transform(begin, begin + size, begin,
        [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
    return { begin, size };
}

// Whether `value` is `upper` in any letter case.
bool SameIgnoringCase(std::string_view value, std::string_view upper)
{
    return std::equal(value.begin(), value.end(), upper.begin(), upper.end(),
        [](char c, char u) { return (c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) == u; });
}

// Where the first character of `stops` lies in `line` from `from` on, or
// npos; a plain loop, since the library's version calls memchr per character.
template <char... stops>
std::size_t FindAnyOf(std::string_view line, std::size_t from)
{
    for (std::size_t i = from; i < line.size(); ++i)
        if (((line[i] == stops) || ...))
            return i;
    return std::string_view::npos;
}

std::string LineError(int line, const std::string& what)
{
    return "line " + std::to_string(line) + ": " + what;
}

// Joins the physical lines into content lines in place: each content line
// is written over the text it was read from, never ahead of the reading, so
// the text needs no second copy.
class ContentLineReader {
public:
    explicit ContentLineReader(std::string& text)
        : text_(text)
    {
    }

    // The next content line that is not empty, with the number of its first line.
    bool Next(char*& line, std::size_t& size, int& number)
    {
        size = 0;
        while (size == 0) {
            if (read_ >= text_.size())
                return false;
            number = ++physical_;
            line = text_.data() + written_;
            CopyPhysical(0);
            while (read_ < text_.size() && (text_[read_] == ' ' || text_[read_] == '\t')) {
                ++physical_;
                CopyPhysical(1);
            }
            size = static_cast<std::size_t>(text_.data() + written_ - line);
        }
        return true;
    }

    int LastLine() const { return physical_; }

private:
    // Moves the physical line at the reading point, less its first `skip`
    // characters and its line end, to the writing point.
    void CopyPhysical(std::size_t skip)
    {
        const std::size_t feed = text_.find('\n', read_);
        std::size_t end = feed == std::string::npos ? text_.size() : feed;
        const std::size_t start = read_ + skip;
        const std::size_t next = feed == std::string::npos ? text_.size() : feed + 1;
        if (end > start && text_[end - 1] == '\r')
            --end;
        if (end > start) {
            if (written_ != start)
                std::memmove(text_.data() + written_, text_.data() + start, end - start);
            written_ += end - start;
        }
        read_ = next;
    }

    std::string& text_;
    std::size_t read_ = 0;
    std::size_t written_ = 0;
    int physical_ = 0;
};

// NAME *(";" param) ":" value, with quoted parameter values that may hold ":" ";" ",".
std::optional<IcalProperty> ReadContentLine(char* begin, std::size_t size, int number)
{
    const std::string_view line(begin, size);
    IcalProperty property;
    property.line = number;
    std::size_t i = FindAnyOf<';', ':'>(line, 0);
    if (i == std::string_view::npos || i == 0)
        return std::nullopt;
    property.name = Upper(begin, i);
    while (line[i] == ';') {
        const std::size_t equals = line.find('=', i + 1);
        if (equals == std::string_view::npos)
            return std::nullopt;
        const std::string_view name = Upper(begin + i + 1, equals - i - 1);
        std::string_view value;
        bool first = true;
        i = equals + 1;
        // Each comma-separated value; the first is the one kept.
        while (true) {
            std::string_view piece;
            if (i < line.size() && line[i] == '"') {
                const std::size_t close = line.find('"', i + 1);
                if (close == std::string_view::npos)
                    return std::nullopt;
                piece = line.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                const std::size_t end = FindAnyOf<',', ';', ':'>(line, i);
                if (end == std::string_view::npos)
                    return std::nullopt;
                piece = line.substr(i, end - i);
                i = end;
            }
            if (first)
                value = piece;
            first = false;
            if (i >= line.size())
                return std::nullopt;
            if (line[i] != ',')
                break;
            ++i;
        }
        property.parameters.emplace_back(name, value);
    }
    if (line[i] != ':')
        return std::nullopt;
    property.value = line.substr(i + 1);
    return property;
}

} // namespace

std::optional<std::string> IcalProperty::Parameter(std::string_view parameterName) const
{
    for (const auto& [name, value] : parameters)
        if (name == parameterName)
            return std::string(value);
    return std::nullopt;
}

const IcalProperty* IcalComponent::Find(std::string_view propertyName) const
{
    for (const IcalProperty& property : properties)
        if (property.name == propertyName)
            return &property;
    return nullptr;
}

IcalComponent::~IcalComponent()
{
    std::vector<IcalComponent> pending = std::move(components);
    while (!pending.empty()) {
        // Its own components join the pending ones before it goes, so that
        // it is freed with none inside.
        std::vector<IcalComponent> inside = std::move(pending.back().components);
        pending.pop_back();
        std::move(inside.begin(), inside.end(), std::back_inserter(pending));
    }
}

ParsedIcal ParseIcal(std::string text)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    ParsedIcal parsed;
    parsed.text = std::make_unique<std::string>(std::move(text));
    ContentLineReader reader(*parsed.text);
    // The components open at each depth gather their parts in vectors kept
    // from one component to the next, and take an exact copy when they end:
    // growing a vector per component costs more than reading the file.
    struct Open {
        IcalComponent component;
        std::vector<IcalProperty> properties;
        std::vector<IcalComponent> components;
    };
    std::vector<Open> open;
    std::size_t depth = 0;
    char* line = nullptr;
    std::size_t size = 0;
    int number = 0;
    while (reader.Next(line, size, number)) {
        std::optional<IcalProperty> property = ReadContentLine(line, size, number);
        if (!property) {
            parsed.error = LineError(number, "not an iCalendar content line (NAME:value)");
            return parsed;
        }
        if (depth == 0 && !(property->name == "BEGIN" && SameIgnoringCase(property->value, "VCALENDAR"))) {
            parsed.error = LineError(number, "not an iCalendar file: BEGIN:VCALENDAR expected");
            return parsed;
        }
        if (property->name == "BEGIN") {
            if (depth == MostIcalNesting) {
                parsed.error = LineError(number,
                    "components are nested more than " + std::to_string(MostIcalNesting) + " deep");
                return parsed;
            }
            if (depth == open.size())
                open.emplace_back();
            Open& begun = open[depth++];
            begun.component = IcalComponent(Upper(line + size - property->value.size(), property->value.size()), number);
            begun.properties.clear();
            begun.components.clear();
        } else if (property->name == "END") {
            Open& ended = open[depth - 1];
            if (!SameIgnoringCase(property->value, ended.component.name)) {
                parsed.error = LineError(number,
                    "END:" + std::string(property->value) + " where END:" + std::string(ended.component.name)
                        + " belongs");
                return parsed;
            }
            ended.component.properties.assign(ended.properties.begin(), ended.properties.end());
            ended.component.components.assign(
                std::make_move_iterator(ended.components.begin()), std::make_move_iterator(ended.components.end()));
            --depth;
            (depth == 0 ? parsed.calendars : open[depth - 1].components).push_back(std::move(ended.component));
        } else {
            open[depth - 1].properties.push_back(std::move(*property));
        }
    }
    if (parsed.calendars.empty() && depth == 0)
        parsed.error = LineError(reader.LastLine() + 1, "not an iCalendar file: it is empty");
    else if (depth != 0)
        parsed.error = LineError(reader.LastLine(),
            "the file is cut short: END:" + std::string(open[depth - 1].component.name) + " for the BEGIN of line "
                + std::to_string(open[depth - 1].component.line) + " is missing");
    return parsed;
}

} // namespace pebble

#include "core/ical/IcalParser.h"

#include <algorithm>

namespace pebble {

namespace {

std::string Upper(std::string_view text)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
        [](unsigned char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c); });
    return upper;
}

std::string LineError(int line, const std::string& what)
{
    return "line " + std::to_string(line) + ": " + what;
}

// The physical lines joined into content lines, each with the number of its first line.
class ContentLineReader {
public:
    explicit ContentLineReader(std::string_view text)
        : text_(text)
    {
    }

    bool Next(std::string& line, int& number)
    {
        line.clear();
        while (line.empty()) {
            if (next_ >= text_.size())
                return false;
            number = ++physical_;
            line = Physical();
            while (next_ < text_.size() && (text_[next_] == ' ' || text_[next_] == '\t')) {
                ++physical_;
                line += Physical().substr(1);
            }
        }
        return true;
    }

    int LastLine() const { return physical_; }

private:
    std::string_view Physical()
    {
        const std::size_t feed = text_.find('\n', next_);
        std::size_t end = feed == std::string_view::npos ? text_.size() : feed;
        const std::size_t start = next_;
        next_ = feed == std::string_view::npos ? text_.size() : feed + 1;
        if (end > start && text_[end - 1] == '\r')
            --end;
        return text_.substr(start, end - start);
    }

    std::string_view text_;
    std::size_t next_ = 0;
    int physical_ = 0;
};

// NAME *(";" param) ":" value, with quoted parameter values that may hold ":" ";" ",".
std::optional<IcalProperty> ReadContentLine(std::string_view line, int number)
{
    IcalProperty property;
    property.line = number;
    std::size_t i = line.find_first_of(";:");
    if (i == std::string_view::npos || i == 0)
        return std::nullopt;
    property.name = Upper(line.substr(0, i));
    while (line[i] == ';') {
        const std::size_t equals = line.find('=', i + 1);
        if (equals == std::string_view::npos)
            return std::nullopt;
        std::string name = Upper(line.substr(i + 1, equals - i - 1));
        std::string value;
        bool first = true;
        i = equals + 1;
        // Each comma-separated value; the first is the one kept.
        while (true) {
            std::string piece;
            if (i < line.size() && line[i] == '"') {
                const std::size_t close = line.find('"', i + 1);
                if (close == std::string_view::npos)
                    return std::nullopt;
                piece = line.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                const std::size_t end = line.find_first_of(",;:", i);
                if (end == std::string_view::npos)
                    return std::nullopt;
                piece = line.substr(i, end - i);
                i = end;
            }
            if (first)
                value = std::move(piece);
            first = false;
            if (i >= line.size())
                return std::nullopt;
            if (line[i] != ',')
                break;
            ++i;
        }
        property.parameters.emplace_back(std::move(name), std::move(value));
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
            return value;
    return std::nullopt;
}

const IcalProperty* IcalComponent::Find(std::string_view propertyName) const
{
    for (const IcalProperty& property : properties)
        if (property.name == propertyName)
            return &property;
    return nullptr;
}

ParsedIcal ParseIcal(std::string_view text)
{
    ParsedIcal parsed;
    ContentLineReader reader(text);
    std::vector<IcalComponent> open;
    std::string line;
    int number = 0;
    while (reader.Next(line, number)) {
        std::optional<IcalProperty> property = ReadContentLine(line, number);
        if (!property) {
            parsed.error = LineError(number, "not an iCalendar content line (NAME:value)");
            return parsed;
        }
        if (open.empty() && !(property->name == "BEGIN" && Upper(property->value) == "VCALENDAR")) {
            parsed.error = LineError(number, "not an iCalendar file: BEGIN:VCALENDAR expected");
            return parsed;
        }
        if (property->name == "BEGIN") {
            open.push_back(IcalComponent { Upper(property->value), number, {}, {} });
        } else if (property->name == "END") {
            if (Upper(property->value) != open.back().name) {
                parsed.error = LineError(number, "END:" + property->value + " where END:" + open.back().name + " belongs");
                return parsed;
            }
            IcalComponent done = std::move(open.back());
            open.pop_back();
            (open.empty() ? parsed.calendars : open.back().components).push_back(std::move(done));
        } else {
            open.back().properties.push_back(std::move(*property));
        }
    }
    if (parsed.calendars.empty() && open.empty())
        parsed.error = LineError(reader.LastLine() + 1, "not an iCalendar file: it is empty");
    else if (!open.empty())
        parsed.error = LineError(reader.LastLine(),
            "the file is cut short: END:" + open.back().name + " for the BEGIN of line "
                + std::to_string(open.back().line) + " is missing");
    return parsed;
}

} // namespace pebble

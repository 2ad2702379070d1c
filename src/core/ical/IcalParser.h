#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pebble {

// One content line, unfolded: NAME;PARAM=VALUE,...:value. Names and
// parameter names are upper case; the value is as written, still escaped.
// The texts point into the text that the ParsedIcal holds.
struct IcalProperty {
    std::string_view name;
    std::vector<std::pair<std::string_view, std::string_view>> parameters; // quotes taken off
    std::string_view value;
    int line = 0; // where the content line begins in the file, from 1

    // The first value of the parameter, or nothing.
    std::optional<std::string> Parameter(std::string_view parameterName) const;
};

// BEGIN:NAME ... END:NAME with what lies between.
struct IcalComponent {
    std::string_view name;
    int line = 0;
    std::vector<IcalProperty> properties;
    std::vector<IcalComponent> components;

    IcalComponent() = default;
    IcalComponent(std::string_view componentName, int beginLine)
        : name(componentName)
        , line(beginLine)
    {
    }
    IcalComponent(IcalComponent&&) noexcept = default;
    IcalComponent& operator=(IcalComponent&&) noexcept = default;
    IcalComponent(const IcalComponent&) = default;
    IcalComponent& operator=(const IcalComponent&) = default;
    // Frees the components inside one after the other, never one within
    // another: however deep a tree is, its release needs no more stack.
    ~IcalComponent();

    // The first property of that name, or null.
    const IcalProperty* Find(std::string_view propertyName) const;
};

// Components may nest this deep, VCALENDAR counted; a real file nests three
// levels (VCALENDAR, VEVENT, VALARM).
inline constexpr std::size_t MostIcalNesting = 10;

struct ParsedIcal {
    // The file's VCALENDAR components, in order.
    std::vector<IcalComponent> calendars;
    // What makes the whole file unreadable, naming its line: not iCalendar,
    // cut short, a line that is no content line, an END that closes nothing,
    // components nested deeper than MostIcalNesting.
    std::optional<std::string> error;
    // The file's text, unfolded in place, which every name and value above
    // points into; on the heap, so that moving the result keeps them valid.
    std::unique_ptr<std::string> text;
};

// Reads iCalendar text liberally: a UTF-8 byte order mark is passed over,
// lines end in CR LF or a bare LF, folded lines (a continuation begins with
// a blank or a tab) are joined, blank lines are passed over, and names are
// read in any letter case. The text is kept in the result rather than
// copied into a string for every value, which on a large file would cost
// more than the reading.
ParsedIcal ParseIcal(std::string text);

} // namespace pebble

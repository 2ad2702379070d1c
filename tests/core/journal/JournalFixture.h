/*
 * Shared helpers for the journal tests: a counting identity source, a step shelf held in memory,
 * and ways to build a table from file lines, read its live lines back, compose a line and make a
 * date.
 */
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/journal/ChangeJournal.h"
#include "core/journal/JournalLines.h"
#include "core/store/AppointmentFileLine.h"

namespace pebble::testing {

// Identities "id1", "id2", ... in the order they are made.
inline IdentitySource CountingIdentities()
{
    // The counter lives inside the lambda and is incremented before use, so the first identity is
    // id1.
    return [next = 0]() mutable { return "id" + std::to_string(++next); };
}

// Steps kept as their texts in memory, as the step files would keep them.
class MemoryShelf final : public StepShelf {
public:
    // Going through StepText and StepFromText puts every step through its text form, as a file
    // would; Get of an unknown name gives nullopt.
    void Put(const std::string& name, const JournalStep& step) override { texts[name] = StepText(step); }
    std::optional<JournalStep> Get(const std::string& name) const override
    {
        const auto found = texts.find(name);
        return found == texts.end() ? std::nullopt : StepFromText(found->second);
    }
    void KeepOnly(const std::vector<std::string>& names) override
    {
        std::erase_if(texts, [&names](const auto& text) { return std::find(names.begin(), names.end(), text.first) == names.end(); });
    }

    std::map<std::string, std::string> texts;
};

inline JournalState TableOf(const std::vector<std::string>& lines)
{
    JournalState state;
    for (const std::string& line : lines)
        AppendAppointmentFromFileLine(state, line);
    return state;
}

// The lines a save would write, in table order.
inline std::vector<std::string> LinesOf(const JournalState& state)
{
    std::vector<std::string> lines;
    for (int slot = 0; slot < state.AppointmentCount; ++slot) {
        const Appointment& record = state.AppointmentTable[static_cast<std::size_t>(slot)];
        // Deleted rows write no line, so table rows and line indices differ once something is
        // deleted.
        if (record.Deleted == False)
            lines.push_back(*LineOf(record));
    }
    return lines;
}

inline std::string Line(const std::string& dayAndTime, const std::string& description, const std::string& place = "",
    const std::string& reminders = "False @ False @ False @ False @ True")
{
    return dayAndTime + " " + description + " @ " + place + " @ " + reminders;
}

inline Date At(int year, int month, int day, int hour = 0, int minute = 0)
{
    return *Date::FromParts(year, month, day, hour, minute);
}

} // namespace pebble::testing

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Date.h"
#include "core/journal/SeriesRecord.h"

namespace pebble {

// One line of Appointments.txt (Windows-1252, without its end) that a step
// took out or put in, with its place among the file's lines and its identity.
struct StepLine {
    std::size_t position = 0; // in the file before the step (taken out) or after it (put in)
    std::string line;
    std::string id;

    friend bool operator==(const StepLine&, const StepLine&) = default;
};

// An appointment in the trash: its line and the identity it had.
struct TrashEntry {
    std::string line;
    std::string id;
    Date deletedAt;

    friend bool operator==(const TrashEntry&, const TrashEntry&) = default;
};

// One change that can be taken back: the exact lines it took out and put in,
// the series records it touched as they were and as they became, and what
// it put into the trash and took out of it. Undone, the file holds the lines
// taken out again in their places, and the records and the trash are as they were.
struct JournalStep {
    std::string what; // "adding \"Dentist\"", said after "Undid " or "Redid "
    Date at;
    std::vector<StepLine> out; // ascending positions
    std::vector<StepLine> in;  // ascending positions
    std::vector<SeriesRecord> seriesBefore;
    std::vector<SeriesRecord> seriesAfter;
    std::vector<TrashEntry> trashed;
    std::vector<TrashEntry> restored;

    friend bool operator==(const JournalStep&, const JournalStep&) = default;
};

// The step as text, and read back; nothing for a text that is no step.
std::string StepText(const JournalStep& step);
std::optional<JournalStep> StepFromText(std::string_view text);

// Where the journal keeps its steps apart from its own text, each written
// once: a change of a long series makes a large step, and the journal's own
// text is written at every save.
class StepShelf {
public:
    virtual ~StepShelf() = default;
    // Raises the program's errors when the step cannot be kept.
    virtual void Put(const std::string& name, const JournalStep& step) = 0;
    // Nothing when the step is not there or cannot be read.
    virtual std::optional<JournalStep> Get(const std::string& name) const = 0;
    // Forgets every step but these.
    virtual void KeepOnly(const std::vector<std::string>& names) = 0;
};

} // namespace pebble

/*
 * Builds the readable account of an import from an ImportOutcome. ImportSummary gives one sentence
 * with counts, and ImportReport adds the notes beneath it, at most NotesShown of them.
 */
#include "core/shell/ImportSummary.h"

#include <algorithm>

namespace pebble {

namespace {

std::string Counted(int count, const std::string& one, const std::string& many)
{
    // Counted(1, "was", "were") gives "1 was"; any other count, zero included, takes the plural.
    return std::to_string(count) + ' ' + (count == 1 ? one : many);
}

// More than this many notes would make the box taller than the screen.
constexpr std::size_t NotesShown = 20;

} // namespace

std::string ImportSummary(const ImportOutcome& outcome)
{
    std::string summary;
    if (outcome.eventsRead == 0)
        summary = "The file holds no events; nothing added";
    else if (outcome.appointmentsAdded == 0 && outcome.alreadyThere > 0)
        summary = Counted(outcome.eventsRead, "event", "events") + ", nothing added: the file was imported before";
    else {
        summary = Counted(outcome.eventsRead, "event", "events") + ", "
            + (outcome.appointmentsAdded == 0 ? std::string("no appointments")
                                              : Counted(outcome.appointmentsAdded, "appointment", "appointments"))
            + " added";
        if (outcome.alreadyThere > 0)
            summary += ", " + Counted(outcome.alreadyThere, "was", "were") + " there already";
    }
    if (!outcome.notes.empty())
        summary += "; " + Counted(static_cast<int>(outcome.notes.size()), "note", "notes");
    return summary;
}

std::string ImportReport(const ImportOutcome& outcome)
{
    std::string report = ImportSummary(outcome);
    // This extra newline, together with the newline before each note, leaves a blank line between
    // the summary and the notes.
    if (!outcome.notes.empty())
        report += '\n';
    const std::size_t shown = std::min(outcome.notes.size(), NotesShown);
    for (std::size_t index = 0; index < shown; ++index)
        report += '\n' + outcome.notes[index];
    // With 25 notes, the first 20 are shown and then "and 5 more".
    if (outcome.notes.size() > shown)
        report += "\nand " + std::to_string(outcome.notes.size() - shown) + " more";
    return report;
}

} // namespace pebble

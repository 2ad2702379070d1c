#pragma once

#include <string>
#include <vector>

namespace pebble {

// What one import of an iCalendar file did to the table.
struct ImportOutcome {
    int eventsRead = 0; // the file's VEVENTs, imported or not
    int appointmentsAdded = 0;
    int alreadyThere = 0; // appointments the table held already, not added again
    int leftOut = 0; // events and appointments that could not be imported
    // In file order, one line each: an event changed, left out, or an alarm
    // dropped.
    std::vector<std::string> notes;
};

// One sentence: "64 events, 1120 appointments added; 11 notes".
std::string ImportSummary(const ImportOutcome& outcome);

// The summary, then the first 20 notes one a line and "and N more" for the
// rest.
std::string ImportReport(const ImportOutcome& outcome);

} // namespace pebble

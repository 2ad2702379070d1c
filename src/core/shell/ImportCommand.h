#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/common/Date.h"
#include "core/ical/IcalImport.h"
#include "core/shell/AgendaCommand.h"
#include "core/shell/ImportSummary.h"
#include "core/state/JournalState.h"

namespace pebble {

// An iCalendar file (the standard input for "-") read for an import.
struct CalendarFileRead {
    ImportedEvents imported;
    int eventsRead = 0;
    // Why nothing can be imported from it: the file cannot be read, is no
    // iCalendar or is cut short. One sentence naming the file.
    std::optional<std::string> error;
};
CalendarFileRead ReadCalendarFile(const std::string& file, Date today);

// Appends to the table the file's appointments whose line it does not hold
// yet, as long as there is room. The caller saves, as one undo step.
ImportOutcome AddImportedEvents(JournalState& state, const CalendarFileRead& read);

// `--import-ics`: adds the events of the iCalendar file (standard input for
// "-") to the data folder's Appointments.txt, saved as the tray program
// saves, so that a running copy sees an outside edit and loads it. An
// appointment whose line Appointments.txt held already is not added again.
// Every event changed or left out is named on the error output. Status 0
// when every event was imported; 1 when one was left out, the table had no
// room for it, or a file could not be read or written. A file that is not
// iCalendar, or is cut short, changes nothing; nor does any file while
// Appointments.txt exists but cannot be read, which one line says.
CommandOutput ImportCommand(const std::filesystem::path& folder, const std::string& file, Date today);

} // namespace pebble

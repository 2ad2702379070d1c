#include "core/shell/ImportCommand.h"

#include <iostream>
#include <iterator>
#include <unordered_set>

#include "core/common/Error.h"
#include "core/ical/EventName.h"
#include "core/ical/IcalImport.h"
#include "core/ical/IcalParser.h"
#include "core/journal/JournalledSave.h"
#include "core/store/AppointmentFileLine.h"
#include "core/store/AppointmentTable.h"
#include "core/store/DataFileNames.h"
#include "core/store/DataFiles.h"
#include "core/store/TextLines.h"
#include "core/store/WholeFiles.h"
#include "core/shell/ErrorLines.h"

namespace pebble {

namespace {

std::string ReadInput(const std::string& file)
{
    if (file != "-")
        return ReadWholeFile(file);
    std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    if (std::cin.bad())
        throw Error(ErrorNumber::PathFileAccess, "the standard input cannot be read");
    return text;
}

// The lines Appointments.txt held before the import, without their ends.
std::unordered_set<std::string> StoredLines(const JournalState& state)
{
    std::unordered_set<std::string> lines;
    std::string line;
    for (int index = 0; index < state.AppointmentCount; ++index) {
        line.clear();
        if (!AppendAppointmentFileLine(line, state.AppointmentTable[static_cast<std::size_t>(index)]))
            lines.insert(line.substr(0, line.size() - 2));
    }
    for (TextLines unread(state.Unread.lines); !unread.AtEnd();)
        lines.insert(std::string(unread.Next()));
    return lines;
}

} // namespace

CommandOutput ImportCommand(const std::filesystem::path& folder, const std::string& file, Date today)
{
    CommandOutput output;
    const std::string shownFile = file == "-" ? "the standard input" : file;
    const auto say = [&output](const std::string& line) { output.errorOutput += "pebbleJOURNAL: " + line + '\n'; };
    std::string text;
    try {
        text = ReadInput(file);
    } catch (const Error& error) {
        say("cannot read " + shownFile + ": " + error.Description());
        output.status = 1;
        return output;
    }
    ImportedEvents imported;
    {
        // The file's text and tree are let go before the table is loaded and
        // saved: on a large file they are most of the memory.
        const ParsedIcal parsed = ParseIcal(std::move(text));
        if (parsed.error) {
            say(shownFile + ", " + *parsed.error + "; nothing is imported");
            output.status = 1;
            return output;
        }
        imported = ImportEvents(parsed, today);
    }
    for (const std::string& message : imported.messages)
        say(message);
    int failures = imported.leftOut;

    ErrorLines boxes;
    DataFiles files(folder, boxes);
    JournalState state;
    const bool fileWasThere = FingerprintOf(folder / AppointmentsFileName).exists;
    files.LoadAppointments(state);
    JournalFile journal(folder);
    journal.Loaded(state, today);
    // A first import into an empty folder creates the file.
    if (!fileWasThere)
        std::erase(boxes.lines, "Error 53 loading data. " + Error(ErrorNumber::FileNotFound).Description());
    bool storeTrouble = false;
    const auto sayBoxes = [&] {
        for (const std::string& boxLine : boxes.lines)
            say(boxLine);
        storeTrouble = storeTrouble || !boxes.lines.empty();
        boxes.lines.clear();
    };
    sayBoxes();

    const std::unordered_set<std::string> stored = StoredLines(state);
    const int before = state.AppointmentCount;
    int there = 0;
    std::string line;
    for (const Appointment& record : imported.appointments) {
        line.clear();
        if (const std::optional<std::string> why = AppendAppointmentFileLine(line, record)) {
            say(EventName(record.Description, record.StartDateAndTime) + " is left out: " + *why);
            ++failures;
        } else if (stored.contains(line.substr(0, line.size() - 2))) {
            ++there;
        } else if (state.AppointmentCount == MaxAppointmentCount) {
            say(EventName(record.Description, record.StartDateAndTime)
                + " is left out: Appointments.txt holds the most appointments it can, 32767");
            ++failures;
        } else {
            SlotToAppend(state) = record;
            CountAppended(state);
        }
    }
    if (there > 0)
        say(std::to_string(there) + (there == 1 ? " appointment was" : " appointments were")
            + " in Appointments.txt already and " + (there == 1 ? "is" : "are") + " not added again");
    bool saved = true;
    if (state.AppointmentCount != before) {
        // One step, which the tray program's Undo or --undo takes back.
        journal.Journal().RecordImport(state, AppendedSince(state, before), today);
        saved = SaveJournalled(files, journal, state, AppendedSince(state, before), today).saved;
    }
    sayBoxes();
    output.status = failures == 0 && saved && !storeTrouble ? 0 : 1;
    return output;
}

} // namespace pebble

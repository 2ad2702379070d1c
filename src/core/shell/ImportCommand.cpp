#include "core/shell/ImportCommand.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <new>
#include <unordered_set>

#include "core/common/Error.h"
#include "core/ical/EventName.h"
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

// Bounded as a file is, so that an endless input ends in an error, not in
// all the machine's memory.
std::string ReadInput(const std::string& file)
{
    if (file != "-")
        return ReadWholeFile(file);
    std::string text;
    std::array<char, 1 << 16> buffer {};
    try {
        while (std::cin.read(buffer.data(), buffer.size()) || std::cin.gcount() > 0) {
            const auto got = static_cast<std::size_t>(std::cin.gcount());
            if (text.size() + got > WholeFileBound)
                throw TooLargeError();
            text.append(buffer.data(), got);
        }
    } catch (const std::bad_alloc&) {
        throw OutOfMemoryError();
    }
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

CalendarFileRead ReadCalendarFile(const std::string& file, Date today)
{
    CalendarFileRead read;
    const std::string shownFile = file == "-" ? "the standard input" : file;
    std::string text;
    try {
        text = ReadInput(file);
    } catch (const Error& error) {
        read.error = "cannot read " + shownFile + ": " + error.Description();
        return read;
    }
    try {
        // The file's text and tree are let go before the table is loaded and
        // saved: on a large file they are most of the memory.
        const ParsedIcal parsed = ParseIcal(std::move(text));
        if (parsed.error) {
            read.error = shownFile + ", " + *parsed.error + "; nothing is imported";
            return read;
        }
        for (const IcalComponent& calendar : parsed.calendars)
            read.eventsRead += static_cast<int>(std::ranges::count(calendar.components, "VEVENT", &IcalComponent::name));
        read.imported = ImportEvents(parsed, today);
    } catch (const std::bad_alloc&) {
        read.error = shownFile + " is too large for the memory left to import it; nothing is imported";
    }
    return read;
}

ImportOutcome AddImportedEvents(JournalState& state, const CalendarFileRead& read)
{
    ImportOutcome outcome;
    outcome.eventsRead = read.eventsRead;
    outcome.notes = read.imported.messages;
    outcome.leftOut = read.imported.leftOut;
    const std::unordered_set<std::string> stored = StoredLines(state);
    std::string line;
    for (const Appointment& record : read.imported.appointments) {
        line.clear();
        if (const std::optional<std::string> why = AppendAppointmentFileLine(line, record)) {
            outcome.notes.push_back(EventName(record.Description, record.StartDateAndTime) + " is left out: " + *why);
            ++outcome.leftOut;
        } else if (stored.contains(line.substr(0, line.size() - 2))) {
            ++outcome.alreadyThere;
        } else if (state.AppointmentCount == MaxAppointmentCount) {
            outcome.notes.push_back(EventName(record.Description, record.StartDateAndTime)
                + " is left out: Appointments.txt holds the most appointments it can, 32767");
            ++outcome.leftOut;
        } else {
            SlotToAppend(state) = record;
            CountAppended(state);
            ++outcome.appointmentsAdded;
        }
    }
    return outcome;
}

CommandOutput ImportCommand(const std::filesystem::path& folder, const std::string& file, Date today)
{
    CommandOutput output;
    const auto say = [&output](const std::string& line) { output.errorOutput += "pebbleJOURNAL: " + line + '\n'; };
    const CalendarFileRead read = ReadCalendarFile(file, today);
    if (read.error) {
        say(*read.error);
        output.status = 1;
        return output;
    }

    ErrorLines boxes;
    DataFiles files(folder, boxes);
    JournalState state;
    const bool fileWasThere = FingerprintOf(folder / AppointmentsFileName).exists;
    files.LoadAppointments(state);
    // Meanwhile the tray program saves its whole table to the side file, over
    // whatever the import put there. The calendar file is still there to be
    // imported once Appointments.txt reads again; the load's error comes first.
    if (state.Unread.fileUnreadable) {
        say(boxes.lines.front() + "; nothing is imported while " + AppointmentsFileName + " cannot be read");
        output.status = 1;
        return output;
    }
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
    const int before = state.AppointmentCount;
    const ImportOutcome outcome = AddImportedEvents(state, read);
    // What the file's events said comes before the load's trouble, what the
    // table said of their appointments after it.
    const auto fromTable = outcome.notes.begin() + static_cast<std::ptrdiff_t>(read.imported.messages.size());
    std::for_each(outcome.notes.begin(), fromTable, say);
    sayBoxes();
    std::for_each(fromTable, outcome.notes.end(), say);
    const int there = outcome.alreadyThere;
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
    output.status = outcome.leftOut == 0 && saved && !storeTrouble ? 0 : 1;
    return output;
}

} // namespace pebble

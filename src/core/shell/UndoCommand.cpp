#include "core/shell/UndoCommand.h"

#include "core/journal/JournalledSave.h"
#include "core/shell/ErrorLines.h"
#include "core/store/DataFiles.h"

namespace pebble {

CommandOutput UndoCommand(const std::filesystem::path& folder, Date now)
{
    CommandOutput output;
    const auto fail = [&output](const std::string& line) {
        output.errorOutput = "pebbleJOURNAL: " + line + '\n';
        output.status = 1;
        return output;
    };
    ErrorLines boxes;
    DataFiles files(folder, boxes);
    JournalState state;
    files.LoadAppointments(state);
    // Undoing on a table that holds only part of the file would save the rest away.
    if (!boxes.lines.empty())
        return fail("nothing is undone: " + boxes.lines.front());
    JournalFile journal(folder);
    journal.Loaded(state, now);
    std::string said;
    const std::optional<TableChange> change = journal.Journal().Undo(state, said);
    if (!change) {
        // A step that no longer applies is gone from the journal.
        journal.Write(now);
        return fail(said);
    }
    if (!SaveJournalled(files, journal, state, *change, now).saved)
        return fail("the undo could not be saved: " + (boxes.lines.empty() ? std::string("unknown error") : boxes.lines.front()));
    output.standardOutput = said + '\n';
    return output;
}

} // namespace pebble

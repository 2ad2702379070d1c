/*
 * Writes the journal before the table save, then passes the outcome to Saved.
 */
#include "core/journal/JournalledSave.h"

namespace pebble {

JournalledSaveResult SaveJournalled(
    DataFiles& files, JournalFile& journal, JournalState& state, const TableChange& change, Date now)
{
    journal.Write(now);
    const std::uint64_t loadsBefore = files.LoadCount();
    JournalledSaveResult result;
    result.saved = files.SaveAppointments(state, change);
    // A load count that moved means the save loaded the file first.
    result.loaded = files.LoadCount() != loadsBefore;
    journal.Saved(result.saved, result.loaded, state, now);
    return result;
}

} // namespace pebble

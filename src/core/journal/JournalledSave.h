#pragma once

#include "core/common/Date.h"
#include "core/journal/JournalFile.h"
#include "core/store/DataFiles.h"

namespace pebble {

// What the save of a journalled change did.
struct JournalledSaveResult {
    bool saved = false;
    bool loaded = false; // the file changed outside and was loaded first
};

// Saves a change the journal made on the table, which holds it already: the
// journal with the change marked waiting, then the table, then the journal
// again, so that a kill at any instant leaves files the next load settles.
JournalledSaveResult SaveJournalled(
    DataFiles& files, JournalFile& journal, JournalState& state, const TableChange& change, Date now);

} // namespace pebble

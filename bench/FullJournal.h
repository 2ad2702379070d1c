#pragma once

#include <filesystem>
#include <string>

#include "core/common/Date.h"
#include "core/store/DataFiles.h"
#include "core/state/JournalState.h"
#include "support/RecordingMessageBoxes.h"
#include "support/TempFolder.h"

namespace pebble {

inline const Date firstDay = *Date::FromParts(2020, 1, 1);
inline constexpr int tenYearsOfDays = 3653;

// A full table, 32767 appointments spread over ten years, saved once to
// Appointments.txt in a folder of its own.
struct FullJournal {
    FullJournal();

    testing::TempFolder folder;
    testing::RecordingMessageBoxes boxes;
    DataFiles files { folder.Path(), boxes };
    JournalState table;
    std::string bytes;
};

// Built once per benchmark program.
FullJournal& Journal();

// The floor of every save: the bytes written over the file and synced. False for a short write.
bool WriteAndSync(const std::filesystem::path& file, const std::string& bytes);

// The floor of every scan of the table: one plain pass over its start dates.
int CountAppointmentsOnDay(const JournalState& table, Date day);

} // namespace pebble

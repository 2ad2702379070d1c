#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/store/AppointmentTable.h"
#include "core/store/DataFiles.h"
#include "support/RecordingMessageBoxes.h"
#include "support/TempFolder.h"

namespace pebble::testing {

// A folder of its own, the data files on it, a fresh state and the boxes shown.
class DataFilesTest : public ::testing::Test {
protected:
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const ShownBox& box : boxes.shown)
            texts.push_back(box.text);
        return texts;
    }

    void Append(const char* description, const char* place, const char* time, const char* date,
        const ReminderFlags& reminders = {})
    {
        AppendAppointment(state, description, place, time, date, reminders);
    }

    TempFolder folder;
    RecordingMessageBoxes boxes;
    DataFiles files { folder.Path(), boxes };
    JournalState state;
};

} // namespace pebble::testing

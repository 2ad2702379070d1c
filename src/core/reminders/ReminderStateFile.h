#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Date.h"
#include "core/reminders/DueReminder.h"
#include "core/reminders/ReminderMinutes.h"

namespace pebble {

// The program's memory between runs, a small file of its own on each
// computer (see LocalRunFiles): the reminders' state, and the lines of the
// conflict copies already announced (see AnnouncedCopies), which begin with
// this key. Each part replaces only its own lines and keeps the other's.
// Earlier builds kept it in the data folder under this name.
inline constexpr const char* ReminderStateFileName = "pebbleJOURNAL.state";
inline constexpr std::string_view AnnouncedCopyKey = "copy";

struct ReminderState {
    // The last minute whose reminders were taken to be shown.
    std::optional<CheckedMinute> lastChecked;
    // Reminders still to be shown, each at its minute: snoozed ones, and
    // those a pass had taken when the program was told to end.
    std::vector<DueReminder> pending;
    // Reminders on the desktop with their actions, not yet answered, each at
    // the minute it was sent: a run that ends, or dies, leaves them to the
    // next start, which lists them as missed.
    std::vector<DueReminder> unanswered {};
    // The hint that says where the program lives was told on this folder.
    bool startHintTold = false;

    bool operator==(const ReminderState&) const = default;
};

// The file's text: a first line naming its form, then "checked", the minute
// and its UTC offset ("+01:00"), then one "pending" line each and one "sent"
// line each for the unanswered, their tab-separated fields escaped, and
// "hint", "told" once the start hint was told. Earlier builds wrote the
// minute alone, and no "sent" or "hint" lines: those are read as holding none.
std::string ReminderStateText(const ReminderState& state);
// Nothing when the text is not wholly of that form; the announced copies'
// lines are passed over.
std::optional<ReminderState> ReadReminderStateText(std::string_view text);

// The state kept in the file; an empty one when the file is missing, cannot
// be read or is not of this program's present form. Never reports an error.
ReminderState ReadReminderState(const std::filesystem::path& file);
// Replaces the file whole, as the data files are saved, with the announced
// copies' lines kept; a file it creates is readable by its owner only. A
// failure removes the file and is otherwise dropped: false.
bool WriteReminderState(const std::filesystem::path& file, const ReminderState& state);

// The file's lines that begin with `key` and a tab, each with its line feed;
// none when the file is missing, cannot be read or is of another form.
std::string StateLinesOf(const std::filesystem::path& file, std::string_view key);
// Replaces the file whole with `text`, as WriteReminderState does.
bool ReplaceStateFile(const std::filesystem::path& file, std::string_view text);

// Moves an earlier build's state file to `stateFile` when that is not there
// yet: written there first, then removed. One already there is this
// computer's; the earlier file is left alone then, as another computer's
// earlier build may still be writing it.
void CarryStateFileOver(const std::filesystem::path& earlier, const std::filesystem::path& stateFile);

} // namespace pebble

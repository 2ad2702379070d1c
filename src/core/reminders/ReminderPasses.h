#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/common/Date.h"
#include "core/reminders/DueReminder.h"
#include "core/reminders/ReminderMinutes.h"
#include "core/state/JournalState.h"

namespace pebble {

// What the reminder passes take from the table and remember between runs:
// the last minute checked, the reminders still to come (snoozed ones) and
// those on the desktop not yet answered, kept in the state file after every
// change, so that a reminder that falls due while the program is not running,
// or whose answer the end of the run cut off, is listed as missed at the next
// start, and one already shown and answered never is. The start hint's being
// told on the folder is kept there too.
class ReminderPasses {
public:
    explicit ReminderPasses(std::filesystem::path stateFile);

    // Starts the passes at startUp and returns what fell due since the
    // previous run's last pass and nobody saw, oldest first, within a day.
    // Without a state file (the first start on a folder, or one that cannot
    // be read) nothing is missed.
    std::vector<DueReminder> Start(const JournalState& state, LocalTime startUp);
    // No minute is due any more, for the run's end.
    void Stop();
    bool Running() const { return minutes_.Running(); }

    struct Taken {
        // Skipped beyond the last hour, or snoozed into such a minute.
        std::vector<DueReminder> missed;
        // To be shown one by one, oldest first.
        std::vector<DueReminder> due;
    };
    // The reminders of a pass at `now` (see ReminderMinutes), snoozed ones at
    // their minutes included; from here on they count as shown.
    Taken TakeDue(const JournalState& state, LocalTime now);

    // Shows the same reminder again `minutes` after now's minute, titled as
    // snoozed (see SnoozedTitle). The appointment and the data files stay as
    // they are.
    void Snooze(DueReminder reminder, Date now, int minutes);
    // A reminder is on the desktop, offering its answers; until it is
    // answered the next start lists it as missed.
    void Sent(DueReminder reminder);
    // The user answered it or it left the screen: the first unanswered one
    // with its day, title and text goes.
    void Answered(const DueReminder& reminder);

    // True from the start on a folder where the program never ran before
    // until the hint is told.
    bool StartHintDue() const { return startHintDue_; }
    void StartHintTold();
    // Reminders that a pass took but could not show before the run ended:
    // the next start lists them as missed.
    void KeepUnshown(std::vector<DueReminder> reminders);

private:
    void SaveState() const;

    std::filesystem::path stateFile_;
    ReminderMinutes minutes_;
    std::vector<DueReminder> pending_;
    std::vector<DueReminder> unanswered_;
    bool startHintTold_ = false;
    bool startHintDue_ = false;
};

// "Snoozed: " before the title, once however often it is snoozed.
std::string SnoozedTitle(const std::string& title);

} // namespace pebble

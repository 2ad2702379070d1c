#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/editing/Recurrence.h"
#include "core/state/JournalState.h"

namespace pebble {

// What the add dialog holds when its OK is pressed.
struct NewAppointment {
    std::string Description;
    std::string Place;
    std::string StartTimeText; // as the time list shows it ("9:00 AM") or as typed
    // RemindChk(0) to RemindChk(4): 5, 15, 30 minutes before, 1 hour before,
    // at the start time. A box in any state but unticked counts as ticked.
    std::array<bool, 5> RemindTicked {};
};

// What the recurrence dialog holds; it counts only while Recurring is true.
struct RecurrenceChoice {
    std::optional<Frequency> SelectedFrequency;
    std::string RepeatUntilText;
};

enum class CreationOutcome {
    Done,                  // every appointment asked for was made
    TextNotStorable,       // the description or the place holds a character Appointments.txt cannot hold
                           // (FirstUnstorableCharacter names it); nothing made
    TableFull,             // the table reached its 32767 appointments first; those made so far stay
    StartTimeUnreadable,   // the start time is no time of day; nothing made
    DayNotStorable,        // the day's year has more than four digits, which no data file line holds; nothing made
    NoFrequency,           // a recurrence without a frequency has no step; nothing made
    RepeatUntilUnreadable, // a recurrence whose repeat-until text names no date has no end; nothing made
};

struct CreationResult {
    int Created = 0;
    CreationOutcome Outcome = CreationOutcome::Done;
    bool Series = false; // a confirmed recurrence was asked for

    friend bool operator==(const CreationResult&, const CreationResult&) = default;
};

// Appends the new appointment on the day of state.CurrentDate and, while
// state.Recurring is true, one more per step of the frequency for as long as
// the member's day is not after the repeat-until date. Each member follows
// from the one before, so a day cut short by a shorter month stays cut short.
// The inputs are checked before anything is appended, and the table never
// grows past 32767 appointments.
CreationResult AddAppointment(JournalState& state, const NewAppointment& entry, const RecurrenceChoice& recurrence);

} // namespace pebble

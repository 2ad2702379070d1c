#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/common/Date.h"
#include "core/editing/Recurrence.h"
#include "core/store/Appointment.h"

namespace pebble {

// One appointment of a recorded series: its identity, the occurrence of the
// rule it stands for (which stays as it was when it is changed alone, as an
// iCalendar RECURRENCE-ID does) and whether it was changed apart from the rest.
struct SeriesMember {
    std::string id;
    Date occurrence;
    bool changedAlone = false;

    friend bool operator==(const SeriesMember&, const SeriesMember&) = default;
};

// A series the recurrence dialog made: its rule (a frequency from the first
// occurrence until a day), its members in occurrence order, and the
// occurrences deleted alone (an iCalendar EXDATE).
struct SeriesRecord {
    std::string id;
    Frequency frequency = Frequency::OnceADay;
    Date until; // the day of the last occurrence, at midnight
    std::vector<SeriesMember> members;
    std::vector<Date> deletedOccurrences;

    friend bool operator==(const SeriesRecord&, const SeriesRecord&) = default;
};

// The rule as an iCalendar RRULE value, "FREQ=WEEKLY;INTERVAL=2;UNTIL=20040920".
std::string RecurrenceRuleText(const SeriesRecord& series);

// The frequency by which each of `added` follows the one before, with the
// same texts, time of day and reminders: the recurrence dialog's series.
// Nothing for fewer than two records or for records that do not follow a step.
std::optional<Frequency> SeriesFrequency(const std::vector<Appointment>& added);

// Same description, place, time of day and reminders: what "all like this"
// gathers for appointments no series record holds.
bool AllLikeThis(const Appointment& a, const Appointment& b);

} // namespace pebble

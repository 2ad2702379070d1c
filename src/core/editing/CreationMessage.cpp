/*
 * Turns a creation result into the add dialog's message. Each refusal that made nothing has a
 * fixed text. A single appointment made gives no message. A full table breaks out of the switch to
 * a shared tail, whose wording depends on how many appointments were made before the table filled.
 */
#include "core/editing/CreationMessage.h"
#include "core/editing/EditingBoxes.h"
#include "core/store/AppointmentTable.h"

namespace pebble {

std::optional<std::string> CreationMessage(const CreationResult& result)
{
    switch (result.Outcome) {
    case CreationOutcome::Done:
        // A series says how many it made, one alone included.
        if (!result.Series)
            return std::nullopt;
        // Created is 1 in a finished series only when the second member's day already falls after
        // the repeat-until date.
        if (result.Created == 1)
            return "1 appointment was added: the series ends on its first day.";
        return std::to_string(result.Created) + " appointments were added.";
    case CreationOutcome::TextNotStorable:
        return "The description or the place holds a character that cannot be stored.";
    case CreationOutcome::StartTimeUnreadable:
        return "The start time is not a time of day. Pick one from the list, or type it as 9:00 AM or 21:00.";
    case CreationOutcome::DayNotStorable:
        return "Appointments can be kept only up to the year 9999.";
    case CreationOutcome::NoFrequency:
        return "Choose how often the appointment recurs.";
    case CreationOutcome::RepeatUntilUnreadable:
        return std::string(InvalidRecurDateText);
    case CreationOutcome::TableFull:
        break;
    }
    // Only a series can reach here with Created above 0. For example, Created 3 gives "Only the
    // first 3 appointments of the series were added." Created 0 means the table was already full
    // before the first appointment.
    const std::string full
        = "The appointment table is full: it holds " + std::to_string(MaxAppointmentCount) + " appointments.";
    if (result.Created == 0)
        return full + " The appointment was not added.";
    if (result.Created == 1)
        return full + " Only the first appointment of the series was added.";
    return full + " Only the first " + std::to_string(result.Created) + " appointments of the series were added.";
}

} // namespace pebble

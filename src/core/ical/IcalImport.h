#pragma once

#include <string>
#include <vector>

#include "core/common/Date.h"
#include "core/ical/IcalParser.h"
#include "core/store/Appointment.h"

namespace pebble {

struct ImportedEvents {
    // In the order of the file's events, each event's days in time order.
    std::vector<Appointment> appointments;
    // In file order, one line each: what was changed or left out of an
    // event that is still imported (a text stored changed, an alarm left
    // out, an endless rule cut), a cancelled event, and the events left out.
    std::vector<std::string> messages;
    // How many events were left out: the failures among the messages.
    int leftOut = 0;
};

// The appointments the calendars' VEVENTs stand for, as this program keeps
// them: starts in the machine's wall-clock time, to the minute; the summary
// as description, the location as place, a line feed in either stored as
// ", " and an "@" as "(at)"; alarms 5, 15 or 30 minutes or an hour before
// the start, or at it, as the reminder flags. An all-day event is an
// appointment at 00:00 of each day it covers, without reminders.
// `today` places the window of an endless recurrence.
ImportedEvents ImportEvents(const ParsedIcal& parsed, Date today);

} // namespace pebble

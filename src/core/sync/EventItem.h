#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/Date.h"
#include "core/journal/SeriesRecord.h"
#include "core/store/Appointment.h"

namespace pebble {

// The content both sides of a sync are compared in: the lines the
// appointments stand in Appointments.txt, sorted, so that an event and the
// appointments made of it compare equal whichever side they come from.
std::string ItemContent(const std::vector<Appointment>& appointments);
// The appointments of such a content, in its order.
std::vector<Appointment> ItemAppointments(std::string_view content);

// What a calendar resource on the server stands for here.
struct ReceivedEvent {
    std::string uid;
    // As --import-ics makes them: a series expanded (an endless one from a
    // year before `today` to two years after), an all-day event one
    // appointment at 00:00 of each day.
    std::vector<Appointment> appointments;
    // What was changed or left out, one line each, naming the event.
    std::vector<std::string> messages;
    bool series = false;
};

// Nothing for a body that holds no event with a UID (a task, a journal
// entry) or is no iCalendar. Line ends may be CR LF or a bare LF, as a body
// that came inside XML has them.
std::optional<ReceivedEvent> ReadEventBody(const std::string& body, Date today);

// An appointment of this program as one calendar resource: either one
// appointment, or a series with its record (its members in the record's
// order, `appointments` beside them) as one event with an RRULE, an EXDATE
// for each occurrence deleted alone and an override (RECURRENCE-ID) for
// each member changed alone.
struct EventToSend {
    std::string uid;
    std::vector<Appointment> appointments;
    std::optional<SeriesRecord> series;
};

// The resource's body. With the server's present body, that body with only
// what changed changed: its time zones, descriptions, attendees, alarms at
// other times and properties unknown here stay as they are. `stampUtc` is
// the DTSTAMP.
std::string EventBody(const EventToSend& event, const std::string* serverBody, Date stampUtc);

} // namespace pebble

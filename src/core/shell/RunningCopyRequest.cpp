#include "core/shell/RunningCopyRequest.h"

namespace pebble {

RequestReading ReadRequest(std::string_view received)
{
    if (received == OpenCalendarRequest)
        return RequestReading::OpenCalendar;
    if (received.size() < OpenCalendarRequest.size() && OpenCalendarRequest.starts_with(received))
        return RequestReading::Incomplete;
    return RequestReading::Refused;
}

} // namespace pebble

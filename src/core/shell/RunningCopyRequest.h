#pragma once

#include <cstddef>
#include <string_view>

namespace pebble {

// What a later start on the same folder sends the running copy, and the
// running copy's answer once it has acted on it.
inline constexpr std::string_view OpenCalendarRequest = "pebbleJOURNAL open-calendar\n";
inline constexpr std::string_view RequestDone = "done\n";

// The most a client's bytes are read before they are judged: one more than
// the request, so that a longer message is seen to be no request.
inline constexpr std::size_t RequestReadLimit = OpenCalendarRequest.size() + 1;

enum class RequestReading {
    Incomplete, // the bytes so far begin the request; more may follow
    OpenCalendar, // exactly the request
    Refused, // anything else
};

// Judges all bytes a client has sent so far. Anything from another program
// or a garbled client is refused, never acted on.
RequestReading ReadRequest(std::string_view received);

} // namespace pebble

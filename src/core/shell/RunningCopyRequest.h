#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/shell/LaunchTokens.h"

namespace pebble {

// What a later start on the same folder sends the running copy: one line,
// "pebbleJOURNAL open-calendar", then the launcher's tokens, each when given,
// as " startup-id=" and " activation-token=" and the token, in that order.
// The line without tokens is what earlier builds sent, and still serves.
// The running copy answers RequestDone once it has acted on it.
inline constexpr std::string_view OpenCalendarCommand = "pebbleJOURNAL open-calendar";
inline constexpr std::string_view StartupIdField = " startup-id=";
inline constexpr std::string_view ActivationTokenField = " activation-token=";
inline constexpr std::string_view RequestDone = "done\n";

// The request line, tokens that are no token left out.
std::string OpenCalendarRequest(const LaunchTokens& tokens);

// The most a client's bytes are read before they are judged: one more than
// the longest request, so that a longer message is seen to be no request.
inline constexpr std::size_t RequestReadLimit = OpenCalendarCommand.size() + StartupIdField.size() + LaunchTokenLimit
    + ActivationTokenField.size() + LaunchTokenLimit + 2;

struct RequestReading {
    enum Judgement {
        Incomplete, // the bytes so far may begin a request; more may follow
        OpenCalendar, // exactly one request line
        Refused, // anything else
    };
    Judgement judgement = Refused;
    LaunchTokens tokens; // of an OpenCalendar request
};

// Judges all bytes a client has sent so far. Anything from another program
// or a garbled client is refused, never acted on.
RequestReading ReadRequest(std::string_view received);

} // namespace pebble

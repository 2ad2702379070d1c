#include "core/shell/RunningCopyRequest.h"

#include <algorithm>

namespace pebble {

namespace {

// Takes `field` and its token from the front of `rest` when it begins so.
// False when it begins so but the token is no token.
bool TakeField(std::string_view& rest, std::string_view field, std::string& token)
{
    if (!rest.starts_with(field))
        return true;
    rest.remove_prefix(field.size());
    const std::string_view value = rest.substr(0, rest.find(' '));
    if (!IsLaunchToken(value))
        return false;
    token = value;
    rest.remove_prefix(value.size());
    return true;
}

} // namespace

std::string OpenCalendarRequest(const LaunchTokens& tokens)
{
    std::string request(OpenCalendarCommand);
    if (IsLaunchToken(tokens.startupId))
        request.append(StartupIdField).append(tokens.startupId);
    if (IsLaunchToken(tokens.activationToken))
        request.append(ActivationTokenField).append(tokens.activationToken);
    return request + '\n';
}

RequestReading ReadRequest(std::string_view received)
{
    const std::size_t end = received.find('\n');
    if (end == std::string_view::npos) {
        // A request line holds nothing but printable ASCII and blanks.
        const bool printable = std::ranges::all_of(received, [](char c) { return c >= ' ' && c < '\x7f'; });
        const bool mayBegin = OpenCalendarCommand.starts_with(received.substr(0, OpenCalendarCommand.size()));
        return { printable && mayBegin && received.size() < RequestReadLimit ? RequestReading::Incomplete
                                                                               : RequestReading::Refused,
            {} };
    }
    if (end + 1 != received.size() || !received.starts_with(OpenCalendarCommand))
        return {};
    std::string_view rest = received.substr(OpenCalendarCommand.size(), end - OpenCalendarCommand.size());
    RequestReading reading { RequestReading::OpenCalendar, {} };
    if (!TakeField(rest, StartupIdField, reading.tokens.startupId)
        || !TakeField(rest, ActivationTokenField, reading.tokens.activationToken) || !rest.empty())
        return {};
    return reading;
}

} // namespace pebble

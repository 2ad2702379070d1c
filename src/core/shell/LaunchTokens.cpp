/*
 * Checks launcher tokens and reads or writes the startup-notification pieces they carry.
 * AcceptedTokens empties whichever token fails IsLaunchToken, so later code sees either a bounded
 * printable token or an empty string.
 */
#include "core/shell/LaunchTokens.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace pebble {

bool IsLaunchToken(std::string_view token)
{
    // Whether char is signed or not, bytes from 0x80 up fall outside this range and are refused.
    return !token.empty() && token.size() <= LaunchTokenLimit
        && std::ranges::all_of(token, [](char c) { return c > ' ' && c < '\x7f'; });
}

LaunchTokens AcceptedTokens(LaunchTokens tokens)
{
    if (!IsLaunchToken(tokens.startupId))
        tokens.startupId.clear();
    if (!IsLaunchToken(tokens.activationToken))
        tokens.activationToken.clear();
    return tokens;
}

std::optional<std::uint32_t> StartupIdTime(std::string_view startupId)
{
    constexpr std::string_view mark = "_TIME";
    // The last "_TIME" counts: "app-1_TIME12_TIME345" gives 345.
    const std::size_t at = startupId.rfind(mark);
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::string_view digits = startupId.substr(at + mark.size());
    if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::uint32_t time = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), time);
    // from_chars fails on any value above 4294967295, so an oversized time gives nothing.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return time;
}

std::string StartupRemoveMessage(std::string_view startupId)
{
    std::string message = "remove: ID=\"";
    for (const char c : startupId) {
        if (c == '"' || c == '\\')
            message += '\\';
        message += c;
    }
    message += '"';
    return message;
}

} // namespace pebble

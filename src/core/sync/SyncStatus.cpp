/*
 * Writes and reads the sync state as text: a format line, then one tab-separated line for the sync
 * token and one for each item's status. The same item, gone and token lines serve as journal
 * entries, applied one at a time by ApplyStateLine.
 */
#include "core/sync/SyncStatus.h"

#include <charconv>
#include <vector>

#include "core/common/FieldEscape.h"
#include "core/common/StableHash.h"
#include "core/store/TextLines.h"

namespace pebble {

namespace {

constexpr std::string_view FormatLine = "pebbleJOURNAL sync state 1";

// A line without a tab, even an empty one, yields one field, so fields[0] always exists.
std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

// Accepts exactly 16 hex digits and nothing else; a shorter or longer field, or one with anything
// after the digits, gives nothing.
std::optional<std::uint64_t> Hash(std::string_view text)
{
    std::uint64_t hash = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), hash, 16);
    if (error != std::errc() || end != text.data() + text.size() || text.size() != 16)
        return std::nullopt;
    return hash;
}

} // namespace

std::string StatusLine(const SyncStatus& status)
{
    return "item\t" + EscapedField(status.identity) + '\t' + EscapedField(status.href) + '\t' + EscapedField(status.etag) + '\t'
        + StableHashText(status.localHash) + '\t' + StableHashText(status.remoteHash) + '\n';
}

std::string ForgottenLine(std::string_view identity)
{
    return "gone\t" + EscapedField(identity) + '\n';
}

std::string TokenLine(std::string_view token)
{
    return "token\t" + EscapedField(token) + '\n';
}

bool ApplyStateLine(SyncState& state, std::string_view line)
{
    const std::vector<std::string_view> fields = Fields(line);
    if (fields[0] == "token" && fields.size() == 2) {
        std::optional<std::string> token = UnescapedField(fields[1]);
        if (!token)
            return false;
        state.syncToken = std::move(*token);
        return true;
    }
    // A gone line erases the identity whether or not it was there, so replaying it twice does no
    // harm.
    if (fields[0] == "gone" && fields.size() == 2) {
        const std::optional<std::string> identity = UnescapedField(fields[1]);
        if (!identity)
            return false;
        state.items.erase(*identity);
        return true;
    }
    if (fields[0] != "item" || fields.size() != 6)
        return false;
    std::optional<std::string> identity = UnescapedField(fields[1]);
    std::optional<std::string> href = UnescapedField(fields[2]);
    std::optional<std::string> etag = UnescapedField(fields[3]);
    const std::optional<std::uint64_t> localHash = Hash(fields[4]);
    const std::optional<std::uint64_t> remoteHash = Hash(fields[5]);
    // An item line needs six fields, a non-empty identity and two valid hashes; any fault rejects
    // the line.
    if (!identity || identity->empty() || !href || !etag || !localHash || !remoteHash)
        return false;
    // The key is copied first because the identity itself is moved into the status in the same
    // statement.
    const std::string key = *identity;
    state.items[key] = { std::move(*identity), std::move(*href), std::move(*etag), *localHash, *remoteHash };
    return true;
}

std::string SyncStateText(const SyncState& state)
{
    // The token line is written even when the token is empty, and the items follow in the map's
    // identity order.
    std::string text = std::string(FormatLine) + '\n' + TokenLine(state.syncToken);
    for (const auto& [identity, status] : state.items)
        text += StatusLine(status);
    return text;
}

std::optional<SyncState> ReadSyncState(std::string_view text)
{
    TextLines lines(text);
    if (lines.AtEnd() || lines.Next() != FormatLine)
        return std::nullopt;
    SyncState state;
    // Unlike the journal's replay, a state text with any line that does not parse is refused
    // whole.
    while (!lines.AtEnd())
        if (!ApplyStateLine(state, lines.Next()))
            return std::nullopt;
    return state;
}

} // namespace pebble

/*
 * Indexes the live appointments for the find window and answers queries from that index. The
 * constructor sorts slots by start time, then packs each appointment's folded description and
 * place into one string, with an end offset per entry. Matches folds the query into words and
 * scans those texts in date order, and NextToCome places a moment within a date-ordered result.
 * The index keeps its own copies of starts and texts, so it does not see later edits to the table.
 */
#include "core/find/AppointmentFinder.h"

#include <algorithm>
#include <span>
#include <utility>
#include <optional>

#include "core/common/DateReader.h"
#include "core/find/SearchFolding.h"

namespace pebble {

namespace {

// Blanks, line ends and other control characters part the words.
bool PartsWords(char c)
{
    // The cast makes every UTF-8 byte, all 0x80 or above, count as a word byte, so a multibyte
    // character is never split.
    return static_cast<unsigned char>(c) <= ' ';
}

// Leading, trailing and repeated separators give no empty words, so a query of blanks alone yields
// no words at all.
std::vector<std::string> FoldedWords(std::string_view query)
{
    std::vector<std::string> words;
    while (true) {
        while (!query.empty() && PartsWords(query.front()))
            query.remove_prefix(1);
        if (query.empty())
            return words;
        std::size_t end = 0;
        while (end < query.size() && !PartsWords(query[end]))
            ++end;
        words.push_back(FoldForSearch(query.substr(0, end)));
        query.remove_prefix(end);
    }
}

} // namespace

AppointmentFinder::AppointmentFinder(const JournalState& state)
{
    // Only the first AppointmentCount entries of the table are indexed.
    const auto count = static_cast<std::size_t>(state.AppointmentCount);
    const auto table = std::span(state.AppointmentTable).first(count);
    // Sorted by a plain number of seconds, with the slot after it, which
    // keeps appointments that start together in table order.
    std::vector<std::pair<std::int64_t, int>> byStart;
    byStart.reserve(count);
    starts_.reserve(count);
    std::size_t textSize = 0;
    for (const Appointment& record : table) {
        const Date start = record.StartDateAndTime;
        // The key is the day number times SecondsPerDay plus the second of the day, so any later
        // day sorts after every time of an earlier one.
        byStart.emplace_back(start.DayNumber() * Date::SecondsPerDay + start.SecondOfDay(), static_cast<int>(starts_.size()));
        starts_.push_back(start);
        textSize += record.Description.size() + 1 + record.Place.size();
    }
    std::sort(byStart.begin(), byStart.end());

    order_.reserve(count);
    textEnds_.reserve(count);
    texts_.reserve(textSize);
    for (const auto& [start, slot] : byStart) {
        const Appointment& record = table[static_cast<std::size_t>(slot)];
        order_.push_back(slot);
        AppendFoldedForSearch(texts_, record.Description);
        // No word of a query holds a line feed, so none matches across it.
        texts_ += '\n';
        AppendFoldedForSearch(texts_, record.Place);
        // Entry i's text runs from the previous entry's end (0 for the first) to this end.
        textEnds_.push_back(static_cast<std::uint32_t>(texts_.size()));
    }
}

std::vector<int> AppointmentFinder::Matches(std::string_view query) const
{
    const std::vector<std::string> words = FoldedWords(query);
    // No words: every slot, already in date order.
    if (words.empty())
        return order_;
    // The date reader is given the whole raw query, not its folded words.
    const std::optional<Date> day = TryReadDate(query);
    std::vector<int> found;
    std::uint32_t begin = 0;
    const std::string_view texts = texts_;
    for (std::size_t at = 0; at < order_.size(); ++at) {
        const std::string_view text = texts.substr(begin, textEnds_[at] - begin);
        begin = textEnds_[at];
        const int slot = order_[at];
        const bool onDay = day && SameDay(Start(slot), *day);
        // A date match admits the appointment even when its text lacks the words; otherwise every
        // word must occur somewhere in "description\nplace".
        if (onDay || std::all_of(words.begin(), words.end(), [text](const std::string& word) {
                return text.find(word) != std::string_view::npos;
            }))
            found.push_back(slot);
    }
    return found;
}

int AppointmentFinder::NextToCome(const std::vector<int>& rows, Date now) const
{
    // Because rows are in start order, the past slots form a prefix; e.g. starts 9:00, 10:00,
    // 11:00 with now 10:00 give index 1.
    const auto next = std::partition_point(rows.begin(), rows.end(), [this, now](int slot) { return Start(slot) < now; });
    if (next != rows.end())
        return static_cast<int>(next - rows.begin());
    // All past gives the last index; with no rows this is 0 - 1 = -1.
    return static_cast<int>(rows.size()) - 1;
}

} // namespace pebble

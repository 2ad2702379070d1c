/*
 * Builds the delete dialog's question and the notice shown after a deletion, from a list of table
 * rows. Both name rows through NamedRow, which indexes the table directly, so every row passed
 * must be a slot of the table.
 */
#include "core/editing/DeletionQuestion.h"

#include <algorithm>

#include "core/common/DateText.h"
#include "core/store/DayAgenda.h"

namespace pebble {

namespace {

// As many as a box shows without growing past the screen.
constexpr std::size_t namedAtMost = 5;

// The appointment's agenda line followed by " on " and its long date.
std::string NamedRow(const JournalState& state, int row)
{
    const Appointment& record = state.AppointmentTable[static_cast<std::size_t>(row)];
    return AppointmentLine(state, static_cast<std::int16_t>(row)) + " on " + LongDateText(record.StartDateAndTime);
}

} // namespace

std::string DeletionQuestion(const JournalState& state, const std::vector<int>& rows)
{
    // For one row, a blank line separates the question from the row's name. For several rows, the
    // question line ends with a break and each name adds another, so a blank line again precedes
    // the names.
    if (rows.size() == 1)
        return "Are you sure you want to delete this appointment?\r\n\r\n" + NamedRow(state, rows.front());
    std::string text = "Are you sure you want to delete these " + std::to_string(rows.size()) + " appointments?\r\n";
    // With 8 rows the first 5 are named and "and 3 more" follows; with exactly 5 rows all are
    // named and nothing is added.
    const std::size_t named = std::min(rows.size(), namedAtMost);
    for (std::size_t i = 0; i < named; ++i)
        text += "\r\n" + NamedRow(state, rows[i]);
    if (rows.size() > named)
        text += "\r\nand " + std::to_string(rows.size() - named) + " more";
    return text;
}

DeletionNotice DeletionNoticeOf(const JournalState& state, const std::vector<int>& rows)
{
    // No rows give an empty title and an empty text.
    if (rows.empty())
        return {};
    if (rows.size() == 1)
        return { "Appointment deleted", NamedRow(state, rows.front()) };
    // The notice names only the first row: 3 rows give "3 appointments deleted" over that row and
    // "and 2 more".
    return { std::to_string(rows.size()) + " appointments deleted",
        NamedRow(state, rows.front()) + "\r\nand " + std::to_string(rows.size() - 1) + " more" };
}

} // namespace pebble

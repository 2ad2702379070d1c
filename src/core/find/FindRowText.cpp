/*
 * Turns appointments into the find window's text: one row with date, 24-hour time, description,
 * optional place and reminder list, plus the line that counts the matches. The reminder list walks
 * a fixed table of flag numbers, ordered by how early each reminder comes, and asks the record
 * about each flag.
 */
#include "core/find/FindRowText.h"

#include <array>

#include "core/common/DateText.h"

namespace pebble {

namespace {

struct ReminderName {
    int flag;
    const char* name;
};

// Earliest first: 1 hour, 30, 15 and 5 minutes before, then the start.
constexpr std::array<ReminderName, 5> remindersInTimeOrder = { {
    { 3, "1 hour before" },
    { 2, "30 minutes before" },
    { 1, "15 minutes before" },
    { 0, "5 minutes before" },
    { 4, "at the start time" },
} };

} // namespace

std::string ReminderListText(const Appointment& record)
{
    std::string text;
    for (const ReminderName& reminder : remindersInTimeOrder) {
        // Any value other than False counts as set.
        if (record.Remind(reminder.flag) == False)
            continue;
        if (!text.empty())
            text += ", ";
        text += reminder.name;
    }
    return text;
}

std::string FindRowText(const Appointment& record)
{
    std::string text = LongDateText(record.StartDateAndTime);
    text += ", ";
    text += Time24Text(record.StartDateAndTime);
    text += "  ";
    text += record.Description;
    // The " @ " part is written only when there is a place.
    if (!record.Place.empty()) {
        text += " @ ";
        text += record.Place;
    }
    // The reminders bracket is written only when at least one flag is set.
    if (const std::string reminders = ReminderListText(record); !reminders.empty()) {
        text += "  (reminders: ";
        text += reminders;
        text += ')';
    }
    return text;
}

std::string MatchCountText(int count)
{
    if (count == 0)
        return "No appointments match";
    if (count == 1)
        return "1 appointment matches";
    // Every count other than 0 and 1 takes the plural form.
    return std::to_string(count) + " appointments match";
}

} // namespace pebble

/*
 * Finds the reminders that fall in a span of minutes by scanning the appointment table, and shows
 * them one by one. Each appointment can raise up to five reminders, one for each entry of
 * reminderKinds whose flag it sets. Each reminder's minute is its lead time before the start. The
 * results are stably sorted by minute, and ShowReminder either opens a box that can return a
 * snooze or hands the reminder to the desktop notifier.
 */
#include "core/reminders/RemindersOfMinute.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/store/DayAgenda.h"

namespace pebble {

namespace {

// One kind of reminder: which Remind flag switches it on, how many minutes before the start it
// falls, and the title it is shown under.
struct ReminderKind {
    int flag; // index of the record's RemindN flag
    std::int64_t leadMinutes;
    const char* title;
};

// In the order they are tested.
constexpr std::array<ReminderKind, 5> reminderKinds { {
    { 4, 0, "Reminder" },
    { 0, 5, "5 Minute Reminder" },
    { 1, 15, "15 Minute Reminder" },
    { 2, 30, "30 Minute Reminder" },
    { 3, 60, "1 Hour Reminder" },
} };

} // namespace

std::vector<DueReminder> RemindersOfMinutes(const JournalState& state, MinuteRange minutes)
{
    std::vector<DueReminder> due;
    // A full scan of the table for every call; nothing is indexed by day or minute.
    for (std::int16_t row = 0; row < state.AppointmentCount; ++row) {
        const Appointment& appointment = state.AppointmentTable[row];
        const Date start = appointment.StartDateAndTime;
        // A reminder lies on its appointment's day, so only those days can hold one.
        if (start.DayNumber() < minutes.first.DayNumber() || start.DayNumber() > minutes.last.DayNumber())
            continue;
        for (const ReminderKind& kind : reminderKinds) {
            // The start is cut to its minute first, so a start at 10:30:40 with a 15 minute lead
            // gives 10:15, which a range of 10:15 to 10:15 holds.
            const Date minute = MinuteOf(start).AddMinutes(-kind.leadMinutes);
            // SameDay drops a lead that crosses midnight: a start at 00:10 with a 15 minute
            // reminder gives 23:55 of the day before, so that reminder is never raised.
            if (appointment.Remind(kind.flag) == True && SameDay(minute, start) && minute >= minutes.first
                && minute <= minutes.last)
                due.push_back({ minute, start.Midnight(), kind.title, AppointmentLine(state, row) });
        }
    }
    // The sort is stable, so reminders of one minute stay in table order, and one appointment's
    // kinds stay in the order of reminderKinds.
    std::stable_sort(due.begin(), due.end(), [](const DueReminder& a, const DueReminder& b) { return a.minute < b.minute; });
    return due;
}

std::vector<DueReminder> RemindersOfMinute(const JournalState& state, Date minute)
{
    // Both ends are the same cut minute, so the seconds of `minute` cannot move a reminder in or
    // out.
    return RemindersOfMinutes(state, { MinuteOf(minute), MinuteOf(minute) });
}

std::optional<int> ShowReminder(
    const JournalState& state, const DueReminder& reminder, MessageBoxes& messageBoxes, Notifier& notifier)
{
    // Any value other than 1 sends the reminder to the notifier, and then no snooze can come back
    // from this call.
    if (state.MessageBoxReminders != 1) {
        notifier.ShowReminder(reminder.title, reminder.text, reminder.day);
        return std::nullopt;
    }
    // Only the two snooze answers give minutes back; OK and every other answer give nothing.
    switch (messageBoxes.Show(reminder.text, reminder.title, MessageButtons::OkOrSnooze, MessageIcon::Information)) {
    case MessageAnswer::SnoozeFiveMinutes:
        return 5;
    case MessageAnswer::SnoozeFifteenMinutes:
        return 15;
    default:
        return std::nullopt;
    }
}

void ShowRemindersOfMinute(const JournalState& state, Date minute, MessageBoxes& messageBoxes, Notifier& notifier)
{
    for (const DueReminder& reminder : RemindersOfMinute(state, minute))
        ShowReminder(state, reminder, messageBoxes, notifier);
}

} // namespace pebble

#include "core/reminders/RemindersOfMinute.h"

#include <array>
#include <cstdint>

#include "core/store/DayAgenda.h"

namespace pebble {

namespace {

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

std::vector<DueReminder> RemindersOfMinute(const JournalState& state, Date minute)
{
    std::vector<DueReminder> due;
    for (std::int16_t row = 0; row < state.AppointmentCount; ++row) {
        const Appointment& appointment = state.AppointmentTable[row];
        if (!SameDay(appointment.StartDateAndTime, minute))
            continue;
        for (const ReminderKind& kind : reminderKinds)
            if (appointment.Remind(kind.flag) == True
                && MinuteDifference(minute, appointment.StartDateAndTime) == kind.leadMinutes)
                due.push_back({ minute.AddSeconds(-minute.Second()), appointment.StartDateAndTime.Midnight(),
                    kind.title, AppointmentLine(state, row) });
    }
    return due;
}

void ShowReminder(const JournalState& state, const DueReminder& reminder, MessageBoxes& messageBoxes, Notifier& notifier)
{
    if (state.MessageBoxReminders == 1)
        messageBoxes.Show(reminder.text, reminder.title, MessageButtons::Ok, MessageIcon::Information);
    else
        notifier.ShowBalloon(BalloonInfoIcon, reminder.title, reminder.text);
}

void ShowRemindersOfMinute(const JournalState& state, Date minute, MessageBoxes& messageBoxes, Notifier& notifier)
{
    for (const DueReminder& reminder : RemindersOfMinute(state, minute))
        ShowReminder(state, reminder, messageBoxes, notifier);
}

} // namespace pebble

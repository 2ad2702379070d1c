/*
 * Drives the reminder passes around a ReminderMinutes tracker and turns the minutes it hands out
 * into reminders from the journal state. Pending and unanswered reminders are kept in two vectors
 * beside it. Every change to them, or to the checked minute, rewrites the whole state file through
 * SaveState. Start must run first.
 */
#include "core/reminders/ReminderPasses.h"

#include <algorithm>
#include <utility>

#include "core/reminders/ReminderStateFile.h"
#include "core/reminders/RemindersOfMinute.h"

namespace pebble {

namespace {

void OldestFirst(std::vector<DueReminder>& reminders)
{
    std::stable_sort(reminders.begin(), reminders.end(),
        [](const DueReminder& a, const DueReminder& b) { return a.minute < b.minute; });
}

std::vector<DueReminder> RemindersIn(const JournalState& state, const std::optional<MinuteRange>& minutes)
{
    return minutes ? RemindersOfMinutes(state, *minutes) : std::vector<DueReminder> {};
}

} // namespace

ReminderPasses::ReminderPasses(std::filesystem::path stateFile)
    : stateFile_(std::move(stateFile))
{
}

std::vector<DueReminder> ReminderPasses::Start(const JournalState& state, LocalTime startUp)
{
    ReminderState kept = ReadReminderState(stateFile_);
    startHintTold_ = kept.startHintTold;
    // The hint is due only when the kept state has no checked minute, as on a first start, and the
    // hint was never told.
    startHintDue_ = !kept.startHintTold && !kept.lastChecked;
    std::vector<DueReminder> missed = RemindersIn(state, minutes_.Start(startUp, kept.lastChecked));
    // This is the minute the tracker now counts as last checked. It can be the earlier run's
    // minute when the clock went back.
    const Date now = minutes_.LastChecked().minute;
    const Date oldest = now.AddMinutes(-ReminderMinutes::MissedLimit);
    pending_.clear();
    unanswered_.clear();
    // A kept pending reminder that lies ahead stays pending. One already due but less than a day
    // old becomes missed, and an older one is dropped. Unanswered reminders are never kept
    // pending.
    for (DueReminder& reminder : kept.pending) {
        if (reminder.minute > now)
            pending_.push_back(std::move(reminder));
        else if (reminder.minute > oldest)
            missed.push_back(std::move(reminder));
    }
    for (DueReminder& reminder : kept.unanswered) {
        if (reminder.minute > oldest)
            missed.push_back(std::move(reminder));
    }
    OldestFirst(missed);
    // Saving at once writes out the cleared unanswered list, so a second start does not list those
    // reminders again.
    SaveState();
    return missed;
}

void ReminderPasses::Stop()
{
    minutes_.Stop();
}

ReminderPasses::Taken ReminderPasses::TakeDue(const JournalState& state, LocalTime now)
{
    const ReminderMinutes::Due minutes = minutes_.TakeDue(now);
    // There is no checked range when the tracker is stopped or the minute was checked already;
    // nothing is saved then.
    if (!minutes.checked)
        return {};
    Taken taken { RemindersIn(state, minutes.missed), RemindersIn(state, minutes.checked) };
    const Date minute = minutes.checked->last;
    std::vector<DueReminder> later;
    // A pending reminder inside the checked range is due. One before the range, which the catch-up
    // skipped, is missed when it is less than a day old and dropped otherwise.
    for (DueReminder& reminder : pending_) {
        if (reminder.minute > minute)
            later.push_back(std::move(reminder));
        else if (reminder.minute >= minutes.checked->first)
            taken.due.push_back(std::move(reminder));
        else if (reminder.minute > minute.AddMinutes(-ReminderMinutes::MissedLimit))
            taken.missed.push_back(std::move(reminder));
    }
    pending_ = std::move(later);
    OldestFirst(taken.missed);
    OldestFirst(taken.due);
    SaveState();
    return taken;
}

void ReminderPasses::Snooze(DueReminder reminder, Date now, int minutes)
{
    reminder.minute = MinuteOf(now).AddMinutes(minutes);
    reminder.title = SnoozedTitle(reminder.title);
    pending_.push_back(std::move(reminder));
    SaveState();
}

void ReminderPasses::Sent(DueReminder reminder)
{
    unanswered_.push_back(std::move(reminder));
    SaveState();
}

void ReminderPasses::Answered(const DueReminder& reminder)
{
    // The minute is left out of the match. Only the first match is erased, so each call removes
    // one of several equal entries.
    const auto answered = std::find_if(unanswered_.begin(), unanswered_.end(), [&](const DueReminder& sent) {
        return sent.day == reminder.day && sent.title == reminder.title && sent.text == reminder.text;
    });
    // An unknown reminder changes nothing, and no file is written.
    if (answered == unanswered_.end())
        return;
    unanswered_.erase(answered);
    SaveState();
}

void ReminderPasses::StartHintTold()
{
    startHintTold_ = true;
    startHintDue_ = false;
    SaveState();
}

void ReminderPasses::KeepUnshown(std::vector<DueReminder> reminders)
{
    for (DueReminder& reminder : reminders)
        pending_.push_back(std::move(reminder));
    SaveState();
}

void ReminderPasses::SaveState() const
{
    WriteReminderState(stateFile_, { minutes_.LastChecked(), pending_, unanswered_, startHintTold_ });
}

std::string SnoozedTitle(const std::string& title)
{
    static constexpr std::string_view snoozed = "Snoozed: ";
    return title.starts_with(snoozed) ? title : std::string(snoozed) + title;
}

} // namespace pebble

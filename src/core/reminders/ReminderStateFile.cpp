#include "core/reminders/ReminderStateFile.h"

#include <fcntl.h>
#include <unistd.h>

#include "core/common/DateReader.h"
#include "core/common/DateText.h"
#include "core/common/EscapedField.h"
#include "core/common/Error.h"
#include "core/common/TimeReader.h"
#include "core/store/WholeFiles.h"

namespace pebble {

namespace {

constexpr std::string_view firstLine = "pebbleJOURNAL reminder state 1";
constexpr std::string_view checkedKey = "checked";
constexpr std::string_view pendingKey = "pending";

// "dd/mm/yyyy hh:mm"
std::string MinuteText(Date minute)
{
    return DayMonthYearText(minute) + " " + Time24Text(minute);
}

std::optional<Date> ReadMinute(std::string_view text)
{
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos)
        return std::nullopt;
    const std::optional<Date> day = TryReadDate(text.substr(0, blank));
    const std::optional<TimeOfDay> time = TryReadTime(text.substr(blank + 1));
    if (!day || !time || time->second != 0)
        return std::nullopt;
    return day->AddHours(time->hour).AddMinutes(time->minute);
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    for (;;) {
        const std::size_t at = text.find(separator);
        pieces.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return pieces;
        text.remove_prefix(at + 1);
    }
}

std::optional<DueReminder> ReadPending(const std::vector<std::string_view>& fields)
{
    if (fields.size() != 5)
        return std::nullopt;
    const std::optional<Date> minute = ReadMinute(fields[1]);
    const std::optional<Date> day = TryReadDate(fields[2]);
    std::optional<std::string> title = UnescapedField(fields[3]);
    std::optional<std::string> text = UnescapedField(fields[4]);
    if (!minute || !day || !title || !text)
        return std::nullopt;
    return DueReminder { *minute, *day, std::move(*title), std::move(*text) };
}

} // namespace

std::string ReminderStateText(const ReminderState& state)
{
    std::string text(firstLine);
    text += '\n';
    if (state.lastChecked)
        text += std::string(checkedKey) + '\t' + MinuteText(*state.lastChecked) + '\n';
    for (const DueReminder& reminder : state.pending)
        text += std::string(pendingKey) + '\t' + MinuteText(reminder.minute) + '\t' + DayMonthYearText(reminder.day)
            + '\t' + EscapedField(reminder.title) + '\t' + EscapedField(reminder.text) + '\n';
    return text;
}

std::optional<ReminderState> ReadReminderStateText(std::string_view text)
{
    if (!text.ends_with('\n'))
        return std::nullopt;
    text.remove_suffix(1);
    const std::vector<std::string_view> lines = Split(text, '\n');
    if (lines.front() != firstLine)
        return std::nullopt;
    ReminderState state;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string_view> fields = Split(lines[i], '\t');
        if (fields.front() == AnnouncedCopyKey && fields.size() > 1)
            continue;
        if (fields.front() == checkedKey && fields.size() == 2 && !state.lastChecked) {
            state.lastChecked = ReadMinute(fields[1]);
            if (!state.lastChecked)
                return std::nullopt;
        } else if (fields.front() == pendingKey) {
            std::optional<DueReminder> pending = ReadPending(fields);
            if (!pending)
                return std::nullopt;
            state.pending.push_back(std::move(*pending));
        } else {
            return std::nullopt;
        }
    }
    return state;
}

ReminderState ReadReminderState(const std::filesystem::path& file)
{
    try {
        return ReadReminderStateText(ReadWholeFile(file)).value_or(ReminderState {});
    } catch (const Error&) {
        return {};
    }
}

bool WriteReminderState(const std::filesystem::path& file, const ReminderState& state)
{
    return ReplaceStateFile(file, ReminderStateText(state) + StateLinesOf(file, AnnouncedCopyKey));
}

std::string StateLinesOf(const std::filesystem::path& file, std::string_view key)
{
    std::string text;
    try {
        text = ReadWholeFile(file);
    } catch (const Error&) {
        return {};
    }
    if (!text.starts_with(std::string(firstLine) + '\n'))
        return {};
    const std::string start = '\n' + std::string(key) + '\t';
    std::string kept;
    for (std::size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) {
        const std::size_t end = text.find('\n', at + 1);
        if (end == std::string::npos)
            break;
        kept.append(text, at + 1, end - at);
    }
    return kept;
}

bool ReplaceStateFile(const std::filesystem::path& file, std::string_view text)
{
    // A new file takes the mode of the one it replaces; so the first one is
    // made private before anything is written to it.
    const int created = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (created >= 0)
        ::close(created);
    try {
        ReplaceWholeFile(file, text);
        return true;
    } catch (const Error&) {
        return false;
    }
}

} // namespace pebble

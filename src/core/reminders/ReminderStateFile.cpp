/*
 * Reads and writes the reminder state file. It holds a header line, then tab-separated lines for
 * the checked minute with an optional UTC offset, for pending and sent reminders, and for the hint
 * flag. Reading rejects the whole text on any unknown or malformed line, and ReadReminderState
 * turns that, or a read error, into an empty state. Each write re-appends the file's
 * AnnouncedCopyKey lines and goes through ReplaceStateFile, which creates the file private and
 * deletes it when replacing fails.
 */
#include "core/reminders/ReminderStateFile.h"

#include <fcntl.h>
#include <unistd.h>

#include "core/common/DateReader.h"
#include "core/common/DateText.h"
#include "core/common/Error.h"
#include "core/common/FieldEscape.h"
#include "core/common/TextScan.h"
#include "core/common/TimeReader.h"
#include "core/store/WholeFiles.h"

namespace pebble {

namespace {

constexpr std::string_view firstLine = "pebbleJOURNAL reminder state 1";
constexpr std::string_view checkedKey = "checked";
constexpr std::string_view pendingKey = "pending";
constexpr std::string_view sentKey = "sent";
constexpr std::string_view hintKey = "hint";
constexpr std::string_view hintTold = "told";

// "dd/mm/yyyy hh:mm"
std::string MinuteText(Date minute)
{
    return DayMonthYearText(minute) + " " + Time24Text(minute);
}

std::optional<Date> ReadMinute(std::string_view text)
{
    // Splits the date and the time at the first blank. A time with seconds other than 0 is
    // refused.
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos)
        return std::nullopt;
    const std::optional<Date> day = TryReadDate(text.substr(0, blank));
    const std::optional<TimeOfDay> time = TryReadTime(text.substr(blank + 1));
    if (!day || !time || time->second != 0)
        return std::nullopt;
    return day->AddHours(time->hour).AddMinutes(time->minute);
}

// "+01:00", "-05:30": how far the clock was ahead of UTC.
std::string OffsetText(std::int32_t minutes)
{
    // The magnitude is written as hours and minutes; for example, -330 gives "-05:30".
    return (minutes < 0 ? "-" : "+") + Time24Text(Date().AddMinutes(minutes < 0 ? -minutes : minutes));
}

std::optional<std::int32_t> ReadOffset(std::string_view text)
{
    // The format is exactly a sign, two digits, a colon and two digits; for example, "+01:00"
    // reads as 60.
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':')
        return std::nullopt;
    const int hours = FixedDigits(text, 1, 2);
    const int minutes = FixedDigits(text, 4, 2);
    if (hours < 0 || hours > 23 || minutes < 0 || minutes > 59)
        return std::nullopt;
    return (text[0] == '-' ? -1 : 1) * (hours * 60 + minutes);
}

// The minute and its offset, or the minute alone as earlier builds wrote it.
std::optional<CheckedMinute> ReadChecked(const std::vector<std::string_view>& fields)
{
    // Two fields hold the minute alone; three add the offset. A bad offset rejects the line
    // instead of being dropped.
    if (fields.size() != 2 && fields.size() != 3)
        return std::nullopt;
    const std::optional<Date> minute = ReadMinute(fields[1]);
    if (!minute)
        return std::nullopt;
    if (fields.size() == 2)
        return CheckedMinute { *minute, std::nullopt };
    const std::optional<std::int32_t> offset = ReadOffset(fields[2]);
    if (!offset)
        return std::nullopt;
    return CheckedMinute { *minute, offset };
}

// Always returns at least one piece. A trailing separator gives an empty last piece; for example,
// "a\t" gives "a" and "".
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

std::optional<DueReminder> ReadReminder(const std::vector<std::string_view>& fields)
{
    // The key, minute, day, title and text, in the order ReminderLine writes them; the title and
    // text are unescaped.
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

std::string ReminderLine(std::string_view key, const DueReminder& reminder)
{
    return std::string(key) + '\t' + MinuteText(reminder.minute) + '\t' + DayMonthYearText(reminder.day) + '\t'
        + EscapedField(reminder.title) + '\t' + EscapedField(reminder.text) + '\n';
}

} // namespace

std::string ReminderStateText(const ReminderState& state)
{
    std::string text(firstLine);
    text += '\n';
    // The checked line is left out when no minute is known, and the offset field is written only
    // when one is known.
    if (state.lastChecked) {
        text += std::string(checkedKey) + '\t' + MinuteText(state.lastChecked->minute);
        if (state.lastChecked->utcOffsetMinutes)
            text += '\t' + OffsetText(*state.lastChecked->utcOffsetMinutes);
        text += '\n';
    }
    for (const DueReminder& reminder : state.pending)
        text += ReminderLine(pendingKey, reminder);
    for (const DueReminder& reminder : state.unanswered)
        text += ReminderLine(sentKey, reminder);
    if (state.startHintTold)
        text += std::string(hintKey) + '\t' + std::string(hintTold) + '\n';
    return text;
}

std::optional<ReminderState> ReadReminderStateText(std::string_view text)
{
    // A text must end with a newline, as ReminderStateText writes it, so a cut-off last line fails
    // the whole read.
    if (!text.ends_with('\n'))
        return std::nullopt;
    text.remove_suffix(1);
    const std::vector<std::string_view> lines = Split(text, '\n');
    if (lines.front() != firstLine)
        return std::nullopt;
    ReminderState state;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string_view> fields = Split(lines[i], '\t');
        // Lines under AnnouncedCopyKey are skipped here. StateLinesOf carries them over on each
        // write.
        if (fields.front() == AnnouncedCopyKey && fields.size() > 1)
            continue;
        // Only the first checked line is read. A second one falls through to the last branch and
        // rejects the text.
        if (fields.front() == checkedKey && !state.lastChecked) {
            state.lastChecked = ReadChecked(fields);
            if (!state.lastChecked)
                return std::nullopt;
        } else if (fields.front() == pendingKey || fields.front() == sentKey) {
            std::optional<DueReminder> reminder = ReadReminder(fields);
            if (!reminder)
                return std::nullopt;
            (fields.front() == pendingKey ? state.pending : state.unanswered).push_back(std::move(*reminder));
        } else if (fields.front() == hintKey && fields.size() == 2 && fields[1] == hintTold) {
            state.startHintTold = true;
        } else {
            return std::nullopt;
        }
    }
    return state;
}

ReminderState ReadReminderState(const std::filesystem::path& file)
{
    try {
        // A malformed file counts as absent, so no minute is known and Start lists nothing as
        // missed.
        return ReadReminderStateText(ReadWholeFile(file)).value_or(ReminderState {});
    } catch (const Error&) {
        return {};
    }
}

bool WriteReminderState(const std::filesystem::path& file, const ReminderState& state)
{
    // The file is read again before each write so that its AnnouncedCopyKey lines survive the
    // rewrite.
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
    // A file of another format gives no lines, so nothing from it is carried into this one.
    if (!text.starts_with(std::string(firstLine) + '\n'))
        return {};
    const std::string start = '\n' + std::string(key) + '\t';
    std::string kept;
    // A match needs a newline before the key, so the header line never matches. Each match copies
    // its line with the newline, and a last line without one is left out.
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
        // A full disk keeps the old file, and its older minute would have the
        // next start list what was shown since as missed; no state misses
        // nothing. The next write makes it anew.
        ::unlink(file.c_str());
        return false;
    }
}

void CarryStateFileOver(const std::filesystem::path& earlier, const std::filesystem::path& stateFile)
{
    std::error_code error;
    // symlink_status counts a link as present even when its target is missing, so the link is not
    // followed and written through.
    if (std::filesystem::exists(std::filesystem::symlink_status(stateFile, error)))
        return;
    try {
        // The earlier file is removed only once the new one is written. A failed write leaves it
        // to be carried over on a later call.
        if (ReplaceStateFile(stateFile, ReadWholeFile(earlier)))
            ::unlink(earlier.c_str());
    } catch (const Error&) {
        // One that cannot be read stays where it is.
    }
}

} // namespace pebble

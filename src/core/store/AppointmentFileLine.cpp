#include "core/store/AppointmentFileLine.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>

#include "core/common/DateText.h"
#include "core/common/Error.h"
#include "core/common/TextScan.h"
#include "core/store/AppointmentTable.h"
#include "core/store/StorableText.h"
#include "core/store/Windows1252.h"

namespace pebble {

namespace {

// Positions count from 1, and 0 means "not found", as in the line's layout.
using Position = std::ptrdiff_t;

// The position of the first "@" at or after `from`; 0 when there is none.
Position FindSeparator(std::string_view line, Position from)
{
    if (from > static_cast<Position>(line.size()))
        return 0;
    const std::size_t found = line.find('@', static_cast<std::size_t>(from - 1));
    return found == std::string_view::npos ? 0 : static_cast<Position>(found) + 1;
}

[[noreturn]] void ThrowInvalidArgument()
{
    throw Error(ErrorNumber::InvalidArgument);
}

// `length` characters from position `start`: a negative length is the
// invalid-argument error, a start beyond the end gives an empty piece.
std::string_view Piece(std::string_view line, Position start, Position length)
{
    if (length < 0)
        ThrowInvalidArgument();
    const auto size = static_cast<Position>(line.size());
    if (start > size)
        return {};
    // The start lies within the line here, so no bounds check is needed.
    return { line.data() + (start - 1), static_cast<std::size_t>(std::min(length, size - start + 1)) };
}

// "True" and "False" in any letter case, or a whole number (0 is false, any
// other number true), blanks around ignored. Anything else, "yes" or an
// empty piece included, is the conversion error.
Boolean ReadFlag(std::string_view text)
{
    text = TrimBlanks(text);
    if (EqualsIgnoringCase(text, "True"))
        return True;
    if (EqualsIgnoringCase(text, "False"))
        return False;
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
        digits.remove_prefix(1);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit))
        throw Error(ErrorNumber::TypeMismatch);
    return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0'; }) ? False : True;
}

void PutDigits(char* at, int value, int width)
{
    for (int i = width - 1; i >= 0; --i, value /= 10)
        at[i] = static_cast<char>('0' + value % 10);
}

// "hh:mm dd/mm/yyyy ", built in place: it starts every line, and saving the
// whole table is mostly this. A year beyond four digits takes the general way.
void AppendStart(std::string& out, Date start)
{
    const CivilDay day = start.Civil();
    if (day.year < 0 || day.year > 9999) {
        out += Time24Text(start) + ' ' + DayMonthYearText(start) + ' ';
        return;
    }
    char text[] = "hh:mm dd/mm/yyyy ";
    PutDigits(text, start.Hour(), 2);
    PutDigits(text + 3, start.Minute(), 2);
    PutDigits(text + 6, day.day, 2);
    PutDigits(text + 9, day.month, 2);
    PutDigits(text + 12, day.year, 4);
    out.append(text, sizeof text - 1);
}

std::optional<std::string> WhyNotStorable(std::string_view text)
{
    const std::optional<std::string> character = FirstUnstorableCharacter(text);
    if (!character)
        return std::nullopt;
    return "the text \"" + std::string(text) + "\" holds " + (*character == "\n" ? "a line feed" : "\"" + *character + "\"")
        + ", which Appointments.txt cannot hold";
}

} // namespace

bool ReadWrittenLine(std::string_view line, WrittenLine& read)
{
    // "hh:mm dd/mm/yyyy ": the time's and the date's pieces with nothing to trim.
    if (line.size() < 18 || line[2] != ':' || line[5] != ' ' || line[8] != '/' || line[11] != '/')
        return false;
    const int hour = FixedDigits(line, 0, 2);
    const int minute = FixedDigits(line, 3, 2);
    const int day = FixedDigits(line, 6, 2);
    const int month = FixedDigits(line, 9, 2);
    const int year = FixedDigits(line, 12, 4);
    if (hour < 0 || minute < 0 || day < 0 || month < 0 || year < 0)
        return false;
    const std::optional<Date> start = Date::FromParts(year, month, day, hour, minute);
    // The date holds no "@", so the first one after it is the first from position 11.
    const std::size_t first = line.find('@', 16);
    const std::size_t second = first == std::string_view::npos ? first : line.find('@', first + 1);
    if (!start || second == std::string_view::npos || first < 18 || second < first + 3)
        return false;
    read.start = *start;
    read.description = { line.data() + 17, first - 18 };
    read.place = { line.data() + first + 2, second - first - 3 };

    // Each of the first four flags with the separator after it and the blank
    // that starts the next flag: eight bytes either way. The flags fall
    // True or False at random, so the flag's first letter picks the bytes to
    // compare and the step to take, and nothing branches on its value.
    std::size_t at = second + 1;
    for (int i = 0; i < 4; ++i) {
        if (line.size() < at + 8)
            return false;
        const bool isTrue = line[at + 1] == 'T';
        if (std::memcmp(line.data() + at, isTrue ? " True @ " : " False @", 8) != 0)
            return false;
        read.reminders[i] = isTrue ? True : False;
        at += 8 - static_cast<std::size_t>(isTrue);
    }
    const bool lastTrue = line.size() > at + 1 && line[at + 1] == 'T';
    if (line.substr(at) != (lastTrue ? std::string_view(" True") : std::string_view(" False")))
        return false;
    read.reminders[4] = lastTrue ? True : False;
    return true;
}

std::optional<std::string> AppendAppointmentFileLine(std::string& out, const Appointment& record)
{
    if (std::optional<std::string> why = WhyNotStorable(record.Description))
        return why;
    if (std::optional<std::string> why = WhyNotStorable(record.Place))
        return why;
    AppendStart(out, record.StartDateAndTime);
    AppendWindows1252(out, record.Description);
    out += " @ ";
    AppendWindows1252(out, record.Place);
    for (const Boolean flag : { record.Remind0, record.Remind1, record.Remind2, record.Remind3, record.Remind4 })
        out += flag != 0 ? std::string_view(" @ True") : std::string_view(" @ False");
    out += "\r\n";
    return std::nullopt;
}

bool AppendWrittenFileLine(JournalState& state, std::string_view line)
{
    WrittenLine read;
    if (!ReadWrittenLine(line, read))
        return false;
    // Every field set as Initialize sets it; the texts are decoded straight into the slot.
    Appointment& record = SlotToAppend(state);
    AssignUtf8FromWindows1252(record.Description, read.description);
    AssignUtf8FromWindows1252(record.Place, read.place);
    record.StartDateAndTime = read.start;
    record.Remind0 = read.reminders[0];
    record.Remind1 = read.reminders[1];
    record.Remind2 = read.reminders[2];
    record.Remind3 = read.reminders[3];
    record.Remind4 = read.reminders[4];
    record.Deleted = False;
    CountAppended(state);
    return true;
}

void AppendAnyFileLine(JournalState& state, std::string_view line)
{
    // All six separators first; then the pieces in order, each checked as it is taken.
    Position at[7] = {};
    Position from = 11;
    for (int i = 1; i <= 6; ++i) {
        at[i] = FindSeparator(line, from);
        from = at[i] + 1;
    }
    const std::string_view description = Piece(line, 18, at[1] - 19);
    const std::string_view place = Piece(line, at[1] + 2, at[2] - at[1] - 3);
    ReminderFlags reminders {};
    for (int i = 0; i < 4; ++i)
        reminders[i] = ReadFlag(Piece(line, at[i + 2] + 2, at[i + 3] - at[i + 2] - 3));
    reminders[4] = ReadFlag(Piece(line, at[6] + 2, static_cast<Position>(line.size()) - at[6] - 1));
    AppendAppointment(state, Utf8FromWindows1252(description), Utf8FromWindows1252(place), Piece(line, 1, 5),
        Piece(line, 6, 11), reminders);
}

void AppendAppointmentFromFileLine(JournalState& state, std::string_view line)
{
    if (!AppendWrittenFileLine(state, line))
        AppendAnyFileLine(state, line);
}

} // namespace pebble

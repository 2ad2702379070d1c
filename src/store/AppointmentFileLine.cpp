#include "store/AppointmentFileLine.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "common/DateText.h"
#include "common/Error.h"
#include "common/TextScan.h"
#include "store/Windows1252.h"

namespace pebble {

namespace {

// Positions count from 1, and 0 means "not found", as in the line's layout.
using Position = std::ptrdiff_t;

// Whether the line holds `text` from position `from` on.
bool HoldsAt(std::string_view line, Position from, std::string_view text)
{
    const auto start = static_cast<std::size_t>(from - 1);
    return line.size() >= start + text.size() && std::memcmp(line.data() + start, text.data(), text.size()) == 0;
}

// The position of the first "@" at or after `from`; 0 when there is none.
Position FindSeparator(std::string_view line, Position from)
{
    // After a flag as the program writes it the next "@" is at a known place,
    // and four of the six separators are such: a general search for each
    // would cost more than all the rest of the line.
    if (HoldsAt(line, from, " True @"))
        return from + 6;
    if (HoldsAt(line, from, " False @"))
        return from + 7;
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
Boolean ReadOtherFlag(std::string_view text)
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

// The forms the program writes are tested first, inline, with fixed-length
// compares: nearly every flag is one of them, and there are five a line.
inline Boolean ReadFlag(std::string_view text)
{
    if (text.size() == 4 && std::memcmp(text.data(), "True", 4) == 0)
        return True;
    if (text.size() == 5 && std::memcmp(text.data(), "False", 5) == 0)
        return False;
    return ReadOtherFlag(text);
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

// "@", CR and LF never occur inside a longer UTF-8 sequence, so looking for
// them in the UTF-8 text finds them exactly.
void AppendStorableText(std::string& out, std::string_view text)
{
    const bool separatorOrBreak
        = std::any_of(text.begin(), text.end(), [](char c) { return c == '@' || c == '\r' || c == '\n'; });
    if (separatorOrBreak || !AppendWindows1252(out, text))
        throw Error(ErrorNumber::InvalidArgument,
            "the text \"" + std::string(text) + "\" holds \"@\", a line break or a character the file cannot hold");
}

} // namespace

void AppendAppointmentFileLine(std::string& out, const Appointment& record)
{
    AppendStart(out, record.StartDateAndTime);
    AppendStorableText(out, record.Description);
    out += " @ ";
    AppendStorableText(out, record.Place);
    for (const Boolean flag : { record.Remind0, record.Remind1, record.Remind2, record.Remind3, record.Remind4 })
        out += flag != 0 ? std::string_view(" @ True") : std::string_view(" @ False");
    out += "\r\n";
}

void AppendAppointmentFromFileLine(JournalState& state, std::string_view line)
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

    std::string descriptionStorage;
    std::string placeStorage;
    AppendAppointment(state, Utf8View(description, descriptionStorage), Utf8View(place, placeStorage),
        Piece(line, 1, 5), Piece(line, 6, 11), reminders);
}

} // namespace pebble

/*
 * Writes the journal and its steps as tab-separated text and reads them back, all or nothing. Each
 * item line is a kind word followed by fields that Field prefixes with a tab and escapes only when
 * needed, so splitting a line on tabs gives the kind first. Reading walks the text with NextFields
 * and dispatches on the kind. Any bad field count, number, stamp, escape or unreadable appointment
 * line throws NotAJournal, which both readers turn into nothing. The journal text names its steps
 * only; each step's lines, series and trash go into a separate step text with its own first line.
 */
#include <algorithm>
#include <charconv>

#include "core/common/DateText.h"
#include "core/common/FieldEscape.h"
#include "core/common/StableHash.h"
#include "core/journal/ChangeJournal.h"
#include "core/journal/JournalLines.h"

namespace pebble {

// The journal's text: a first line naming it, then one line per item, its
// fields separated by tabs, a tab, line end or backslash inside a field
// written as \t, \n, \r or \\. A step's lines follow the line of the step.

namespace {

constexpr std::string_view FirstLine = "pebbleJOURNAL journal 1";

// Each field carries its own leading tab, so an empty text still writes its tab and keeps the
// field count that Expect checks.
void Field(std::string& out, std::string_view text)
{
    out += '\t';
    // Nearly every field needs no escape, and the journal is written at every save.
    if (std::none_of(text.begin(), text.end(), [](char c) { return c == '\\' || c == '\t' || c == '\n' || c == '\r'; }))
        out += text;
    else
        out += EscapedField(text);
}

std::string SeriesFields(const SeriesRecord& series)
{
    std::string out;
    Field(out, series.id);
    // The frequency is stored as its number; ReadSeries accepts only 0 up to OnceAYear.
    Field(out, std::to_string(static_cast<int>(series.frequency)));
    Field(out, DateTimeStamp(series.until));
    std::string members;
    for (const SeriesMember& member : series.members) {
        if (!members.empty())
            members += ',';
        // Each member is identity, stamp and 1 or 0 for changedAlone, joined by colons; ReadSeries
        // splits on commas, then on colons, and needs exactly three parts.
        members += member.id + ":" + DateTimeStamp(member.occurrence) + (member.changedAlone ? ":1" : ":0");
    }
    Field(out, members);
    std::string deleted;
    for (const Date date : series.deletedOccurrences) {
        if (!deleted.empty())
            deleted += ',';
        deleted += DateTimeStamp(date);
    }
    Field(out, deleted);
    return out;
}

void Item(std::string& out, std::string_view kind, const std::string& fields)
{
    out += kind;
    out += fields;
    out += '\n';
}

std::string LineFields(std::size_t position, const std::string& id, const std::string& line)
{
    std::string out;
    Field(out, std::to_string(position));
    Field(out, id);
    Field(out, line);
    return out;
}

std::string TrashFields(const TrashEntry& entry)
{
    std::string out;
    Field(out, DateTimeStamp(entry.deletedAt));
    Field(out, entry.id);
    Field(out, entry.line);
    return out;
}

// Reading: every failure throws this, and the whole text counts as no journal.
struct NotAJournal { };

// An empty text gives no parts, so an empty members or deleted field reads as an empty list;
// otherwise n separators give n+1 parts, so "a," gives "a" and "".
std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    if (text.empty())
        return parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

std::vector<std::string> Fields(std::string_view line)
{
    std::vector<std::string> fields;
    for (const std::string& field : Split(line, '\t')) {
        // Splitting on tabs comes before unescaping, which works because a tab inside a field is
        // written escaped.
        std::optional<std::string> plain = UnescapedField(field);
        if (!plain)
            throw NotAJournal {};
        fields.push_back(std::move(*plain));
    }
    return fields;
}

template <typename Number> Number ReadNumber(std::string_view text, int base = 10)
{
    Number value {};
    // The whole text must be consumed: "12x" and an empty text are refused, and so is "-1" for
    // unsigned types.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc() || end != text.data() + text.size())
        throw NotAJournal {};
    return value;
}

Date ReadStamp(std::string_view text)
{
    // A stamp is eight date digits, a T at index 8, then six time digits; a nullopt from FromParts
    // is refused as well.
    if (text.size() != 15 || text[8] != 'T')
        throw NotAJournal {};
    const std::optional<Date> date = Date::FromParts(ReadNumber<int>(text.substr(0, 4)), ReadNumber<int>(text.substr(4, 2)),
        ReadNumber<int>(text.substr(6, 2)), ReadNumber<int>(text.substr(9, 2)), ReadNumber<int>(text.substr(11, 2)),
        ReadNumber<int>(text.substr(13, 2)));
    if (!date)
        throw NotAJournal {};
    return *date;
}

void Expect(const std::vector<std::string>& fields, std::size_t count)
{
    if (fields.size() != count)
        throw NotAJournal {};
}

// A line the journal keeps must read as an appointment, or undoing it could not put it back.
const std::string& ReadableLine(const std::string& line)
{
    try {
        // Parsing is the test, and an exception of any type becomes NotAJournal.
        RecordOfLine(line);
    } catch (...) {
        throw NotAJournal {};
    }
    return line;
}

SeriesRecord ReadSeries(const std::vector<std::string>& fields)
{
    Expect(fields, 6);
    SeriesRecord series;
    series.id = fields[1];
    const int frequency = ReadNumber<int>(fields[2]);
    if (frequency < 0 || frequency > static_cast<int>(Frequency::OnceAYear))
        throw NotAJournal {};
    series.frequency = static_cast<Frequency>(frequency);
    series.until = ReadStamp(fields[3]);
    for (const std::string& member : Split(fields[4], ',')) {
        const std::vector<std::string> parts = Split(member, ':');
        if (parts.size() != 3)
            throw NotAJournal {};
        // Only "1" sets changedAlone; any other third part reads as false.
        series.members.push_back({ parts[0], ReadStamp(parts[1]), parts[2] == "1" });
    }
    for (const std::string& date : Split(fields[5], ','))
        series.deletedOccurrences.push_back(ReadStamp(date));
    return series;
}

StepLine ReadStepLine(const std::vector<std::string>& fields)
{
    Expect(fields, 4);
    // The fields are written as position, identity, line, while StepLine's members run position,
    // line, identity, hence the reordering.
    return { ReadNumber<std::size_t>(fields[1]), ReadableLine(fields[3]), fields[2] };
}

TrashEntry ReadTrash(const std::vector<std::string>& fields)
{
    Expect(fields, 4);
    // The fields are stamp, identity, line, reordered into TrashEntry's line, identity, date.
    return { ReadableLine(fields[3]), fields[2], ReadStamp(fields[1]) };
}

// The fields of the next line of `text`, which is taken off it.
std::vector<std::string> NextFields(std::string_view& text)
{
    const std::size_t end = text.find('\n');
    // A last line without its line end fails the whole text, so a text cut off mid-line is
    // refused.
    if (end == std::string_view::npos)
        throw NotAJournal {};
    std::vector<std::string> fields = Fields(text.substr(0, end));
    text.remove_prefix(end + 1);
    // An empty line splits into no fields and leaves no kind to read.
    if (fields.empty())
        throw NotAJournal {};
    return fields;
}

// It differs from the journal's first line, so a step text is never read as a journal, nor a
// journal as a step.
constexpr std::string_view StepFirstLine = "pebbleJOURNAL step 1";

} // namespace

std::string StepText(const JournalStep& step)
{
    // The order is the first line, the step's stamp and name, then out, in, before, after, trashed
    // and restored items; the reader needs the step item first but takes the rest in any order.
    std::string out(StepFirstLine);
    out += '\n';
    std::string fields;
    Field(fields, DateTimeStamp(step.at));
    Field(fields, step.what);
    Item(out, "step", fields);
    for (const StepLine& line : step.out)
        Item(out, "out", LineFields(line.position, line.id, line.line));
    for (const StepLine& line : step.in)
        Item(out, "in", LineFields(line.position, line.id, line.line));
    for (const SeriesRecord& series : step.seriesBefore)
        Item(out, "before", SeriesFields(series));
    for (const SeriesRecord& series : step.seriesAfter)
        Item(out, "after", SeriesFields(series));
    for (const TrashEntry& entry : step.trashed)
        Item(out, "trashed", TrashFields(entry));
    for (const TrashEntry& entry : step.restored)
        Item(out, "restored", TrashFields(entry));
    return out;
}

std::optional<JournalStep> StepFromText(std::string_view text)
{
    // starts_with guarantees the text is at least as long as the first line, so substr at that
    // size is valid and checks the line end.
    if (!text.starts_with(StepFirstLine) || text.substr(StepFirstLine.size(), 1) != "\n")
        return std::nullopt;
    text.remove_prefix(StepFirstLine.size() + 1);
    JournalStep step;
    try {
        const std::vector<std::string> head = NextFields(text);
        // The step item must come first and carry exactly its stamp and name.
        if (head[0] != "step")
            throw NotAJournal {};
        Expect(head, 3);
        step.at = ReadStamp(head[1]);
        step.what = head[2];
        while (!text.empty()) {
            const std::vector<std::string> fields = NextFields(text);
            const std::string& kind = fields[0];
            if (kind == "out")
                step.out.push_back(ReadStepLine(fields));
            else if (kind == "in")
                step.in.push_back(ReadStepLine(fields));
            else if (kind == "before")
                step.seriesBefore.push_back(ReadSeries(fields));
            else if (kind == "after")
                step.seriesAfter.push_back(ReadSeries(fields));
            else if (kind == "trashed")
                step.trashed.push_back(ReadTrash(fields));
            else if (kind == "restored")
                step.restored.push_back(ReadTrash(fields));
            else
                throw NotAJournal {};
        }
    } catch (const NotAJournal&) {
        // Any malformed line discards the whole step instead of returning part of it.
        return std::nullopt;
    }
    return step;
}

std::string ChangeJournal::Text() const
{
    std::string out(FirstLine);
    out += '\n';
    // Pending is written as its enumerator's number, bypassing Field because digits need no
    // escape.
    Item(out, "pending", "\t" + std::to_string(static_cast<int>(pending_)));
    // A row per appointment: the largest part, written at every save.
    out.reserve(rows_.size() * 72);
    for (const Row& row : rows_) {
        // Row lines are built in place, without Item's temporary string; FromText reads the hash
        // back in base 16.
        out += "row";
        Field(out, StableHashText(row.hash));
        Field(out, row.id);
        out += '\n';
    }
    for (const auto& [id, series] : series_)
        Item(out, "series", SeriesFields(series));
    for (const TrashEntry& entry : trash_)
        Item(out, "trash", TrashFields(entry));
    // Undo steps are written before redo steps, each in its deque's order, and only by name, stamp
    // and line count; the step contents are not part of this text.
    for (const auto* steps : { &undo_, &redo_ }) {
        for (const KeptStep& kept : *steps) {
            std::string fields;
            Field(fields, steps == &undo_ ? "undo" : "redo");
            Field(fields, kept.name);
            Field(fields, DateTimeStamp(kept.at));
            Field(fields, std::to_string(kept.lines));
            Item(out, "step", fields);
        }
    }
    return out;
}

std::optional<ChangeJournal> ChangeJournal::FromText(std::string_view text, IdentitySource newIdentity)
{
    ChangeJournal journal(std::move(newIdentity));
    if (!text.starts_with(FirstLine) || text.substr(FirstLine.size(), 1) != "\n")
        return std::nullopt;
    text.remove_prefix(FirstLine.size() + 1);
    try {
        while (!text.empty()) {
            const std::vector<std::string> fields = NextFields(text);
            const std::string& kind = fields[0];
            if (kind == "pending") {
                Expect(fields, 2);
                const int pending = ReadNumber<int>(fields[1]);
                if (pending < 0 || pending > static_cast<int>(Pending::Redone))
                    throw NotAJournal {};
                journal.pending_ = static_cast<Pending>(pending);
            } else if (kind == "row") {
                Expect(fields, 3);
                // Rows come back in the order written, one slot each.
                journal.rows_.push_back({ ReadNumber<std::uint64_t>(fields[1], 16), fields[2] });
            } else if (kind == "series") {
                SeriesRecord series = ReadSeries(fields);
                // A later series line with the same identity replaces an earlier one.
                journal.series_[series.id] = std::move(series);
            } else if (kind == "trash") {
                journal.trash_.push_back(ReadTrash(fields));
            } else if (kind == "step") {
                Expect(fields, 5);
                if (fields[1] != "undo" && fields[1] != "redo")
                    throw NotAJournal {};
                (fields[1] == "undo" ? journal.undo_ : journal.redo_)
                    .push_back({ fields[2], ReadStamp(fields[3]), ReadNumber<std::size_t>(fields[4]), std::nullopt, true });
            } else {
                throw NotAJournal {};
            }
        }
    } catch (const NotAJournal&) {
        return std::nullopt;
    }
    // The series index is built once, after every series line has been read.
    journal.IndexSeries();
    return journal;
}

} // namespace pebble

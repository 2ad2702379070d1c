#include "core/store/AppointmentTable.h"
#include "core/store/DataFiles.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/common/Error.h"
#include "core/common/NumberText.h"
#include "core/store/AppointmentFileLine.h"
#include "core/store/DataFileNames.h"
#include "core/store/TextLines.h"
#include "core/store/WholeFiles.h"

namespace pebble {

namespace {

// Loads and tries to save when someone else keeps writing the file in the
// instant before ours would replace it; each try costs a load and a write.
constexpr int mostSaveTries = 3;

std::string_view NextOptionsLine(TextLines& lines)
{
    if (lines.AtEnd())
        throw Error(ErrorNumber::InputPastEndOfFile);
    return lines.Next();
}

// Room for a slot per line at once, so that a large table is not moved
// again and again while it grows. A line as the program writes it takes at
// least shortestLine bytes, so the size bounds the count without a pass over
// the file to count the lines.
void ReserveSlots(JournalState& state, std::string_view bytes)
{
    constexpr std::size_t shortestLine = std::string_view("hh:mm dd/mm/yyyy  @  @ True @ True @ True @ True @ True\r\n").size();
    state.AppointmentTable.reserve(std::min<std::size_t>(bytes.size() / shortestLine + 1, MaxAppointmentCount + 1));
}

// Only a file that is not there may be written without having been read:
// one that exists but could not be read still holds the user's data.
bool IsMissing(const Error& readError)
{
    return readError.Kind() == ErrorNumber::FileNotFound || readError.Kind() == ErrorNumber::PathNotFound;
}

// Appends the records of the file's lines to the table. A line that cannot
// be read stops it: that line and the ones after it are kept verbatim with
// the unread lines, and its error, naming the line, is given back.
std::optional<Error> AppendFileLines(JournalState& state, std::string_view bytes, std::string_view fileName)
{
    TextLines lines(bytes);
    for (int lineNumber = 1; !lines.AtEnd(); ++lineNumber) {
        const std::size_t lineStart = lines.Offset();
        try {
            AppendAppointmentFromFileLine(state, lines.Next());
        } catch (const Error& error) {
            state.Unread.lines += bytes.substr(lineStart);
            return Error(error.Kind(),
                "line " + std::to_string(lineNumber) + " of " + std::string(fileName)
                    + "; that line and the ones after it are kept in the file as they are");
        }
    }
    return std::nullopt;
}

// Once Appointments.txt can be read again: its records go into the table
// first, followed by the ones this run added, as if it had been read at
// start-up; records beyond the table's limit are kept as lines. The first
// `keptRecords` slots and `keptLineBytes` of the unread lines are what the
// file held when it was last read, and give way to what it holds now. Gives
// back the error of a line of the file that could not be read. The new table
// is built apart, so that one memory cannot hold leaves the old one as it was.
std::optional<Error> PutFileLinesFirst(
    JournalState& state, std::string_view bytes, int keptRecords, std::size_t keptLineBytes)
{
    JournalState put;
    put.Unread.sideFileInTable = state.Unread.sideFileInTable;
    ReserveSlots(put, bytes);
    std::optional<Error> error = AppendFileLines(put, bytes, AppointmentsFileName);
    for (int slot = std::min<int>(keptRecords, state.AppointmentCount); slot < state.AppointmentCount; ++slot)
        AppendOrKeepAsLine(put, state.AppointmentTable[static_cast<std::size_t>(slot)]);
    put.Unread.lines += std::string_view(state.Unread.lines).substr(std::min(keptLineBytes, state.Unread.lines.size()));
    state.AppointmentTable = std::move(put.AppointmentTable);
    state.AppointmentCount = put.AppointmentCount;
    state.Unread = std::move(put.Unread);
    return error;
}

// The table's lines: every record not marked Deleted, in table order.
// A record whose text the file cannot hold is left out rather than keeping
// every other record from being saved; the error names the first one.
struct TableLines {
    std::string bytes;
    std::vector<Appointment> leftOut;
    std::string whyFirstLeftOut;
};

TableLines LinesOfTable(const JournalState& state, std::size_t firstSlot, std::size_t roomAfter)
{
    const auto count = static_cast<std::size_t>(state.AppointmentCount);
    TableLines lines;
    lines.bytes.reserve(count * 80 + roomAfter);
    for (std::size_t index = firstSlot; index < count; ++index) {
        const Appointment& record = state.AppointmentTable[index];
        if (record.Deleted != False)
            continue;
        std::optional<std::string> why = AppendAppointmentFileLine(lines.bytes, record);
        if (!why)
            continue;
        if (lines.leftOut.empty())
            lines.whyFirstLeftOut = std::move(*why);
        lines.leftOut.push_back(record);
    }
    return lines;
}

// Someone else wrote the file in the instant before each of our tries to replace it.
Error KeptChangingError()
{
    return Error(ErrorNumber::PathFileAccess,
        std::string(AppointmentsFileName)
            + " kept changing while it was being saved, so it is left as the other program wrote it; the appointments "
              "just added are kept and saved with the next change");
}

Error KeptError(ErrorNumber readError)
{
    return Error(readError,
        std::string(AppointmentsFileName)
            + " cannot be read any more, so the appointments it held are kept as they were; saves go to "
            + SideFileName + " beside it until it reads again");
}

Error LeftOutError(const TableLines& lines)
{
    const std::string leftOut = lines.leftOut.size() == 1
        ? "that appointment is left out"
        : std::to_string(lines.leftOut.size()) + " appointments are left out";
    return Error(ErrorNumber::InvalidArgument, lines.whyFirstLeftOut + "; " + leftOut + ", the others are saved");
}

} // namespace

DataFiles::DataFiles(std::filesystem::path folder, MessageBoxes& messageBoxes)
    : folder_(std::move(folder))
    , messageBoxes_(messageBoxes)
{
}

std::filesystem::path DataFiles::AppointmentsFile() const
{
    return folder_ / AppointmentsFileName;
}

void DataFiles::LoadAppointments(JournalState& state)
{
    RemoveLeftoverNewFiles(folder_ / AppointmentsFileName);
    RemoveLeftoverNewFiles(folder_ / SideFileName);
    ++loadCount_;
    // Every box waits until the table is complete: a box runs the event loop,
    // and a save from there must find the table as this load leaves it.
    std::vector<Error> errors;
    std::string bytes;
    // Taken before the file is read, so that a write landing during the read
    // shows as a change and the file is read again.
    known_ = FingerprintOf(folder_ / AppointmentsFileName);
    std::optional<Error> readError;
    try {
        bytes = ReadWholeFile(folder_ / AppointmentsFileName);
    } catch (const Error& error) {
        readError = error;
    }
    const bool keeping = state.Unread.fileUnreadable && fileShare_;
    if (readError && fileShare_ && (keeping || !IsMissing(*readError))) {
        // The table is the one copy of what the file held that can be read.
        if (!keeping)
            errors.push_back(KeptError(readError->Kind()));
        KeepFileShare(state);
    } else {
        state.AppointmentCount = 0;
        state.Unread = {};
        fileShare_.reset();
        std::optional<Error> lineError;
        try {
            ReserveSlots(state, bytes);
            lineError = AppendFileLines(state, bytes, AppointmentsFileName);
        } catch (const std::bad_alloc&) {
            state.AppointmentCount = 0;
            state.Unread = {};
            readError = OutOfMemoryError();
        }
        // A file that is there but cannot be read still holds appointments.
        if (readError) {
            state.Unread.fileUnreadable = !IsMissing(*readError);
            errors.push_back(*readError);
        } else {
            fileShare_ = FileShare { state.AppointmentCount, state.Unread.lines.size() };
        }
        if (lineError)
            errors.push_back(*lineError);
    }
    if (std::optional<Error> error = TakeInSideFile(state))
        errors.push_back(*error);
    MakeAgain(state, unsaved_);
    for (const Error& error : errors)
        Report(error, " loading data.");
}

bool DataFiles::LoadAppointmentsIfChanged(JournalState& state)
{
    const FileFingerprint now = FingerprintOf(folder_ / AppointmentsFileName);
    if (!MustLoadAgain(known_, now))
        return false;
    LoadAppointments(state);
    return true;
}

bool DataFiles::SaveAppointments(JournalState& state, const TableChange& change)
{
    Append(unsaved_, change);
    std::vector<Box> boxes;
    SaveOutcome outcome = SaveOutcome::FileChangedMeanwhile;
    for (int tries = 0; tries < mostSaveTries && outcome == SaveOutcome::FileChangedMeanwhile; ++tries) {
        // While the file cannot be read, the table holds only what the side
        // file and this run added, and the save puts the file's lines first.
        if (!state.Unread.fileUnreadable)
            LoadAppointmentsIfChanged(state);
        boxes.clear();
        outcome = TrySaveAppointments(state, boxes);
    }
    if (outcome == SaveOutcome::Saved) {
        // What the file could not take is not on disk: each load makes it
        // again, so a reload keeps it, and each save tries it.
        unsaved_ = { std::move(leftOut_), {} };
    } else {
        if (outcome == SaveOutcome::FileChangedMeanwhile)
            boxes.push_back({ KeptChangingError(), " saving data." });
        TakeBackDeletions(state, unsaved_);
        unsaved_.deleted.clear();
    }
    for (const Box& box : boxes)
        Report(box.error, box.phrase);
    return outcome == SaveOutcome::Saved;
}

DataFiles::SaveOutcome DataFiles::TrySaveAppointments(JournalState& state, std::vector<Box>& boxes)
{
    const std::filesystem::path file = folder_ / AppointmentsFileName;
    std::optional<Error> rereadError;
    try {
        if (state.Unread.fileUnreadable) {
            std::string bytes;
            known_ = FingerprintOf(file);
            bool missing = false;
            try {
                bytes = ReadWholeFile(file);
            } catch (const Error& error) {
                if (!IsMissing(error))
                    return SaveToSideFile(state, error, boxes);
                missing = true;
            }
            if (missing && fileShare_) {
                // Gone: the table holds what it held, in its order.
                state.Unread.fileUnreadable = false;
            } else {
                const FileShare kept = fileShare_.value_or(FileShare {});
                try {
                    rereadError = PutFileLinesFirst(state, bytes, kept.records, kept.lineBytes);
                } catch (const std::bad_alloc&) {
                    return SaveToSideFile(state, OutOfMemoryError(), boxes);
                }
            }
        }
        // Asked once more just before the rename: a write by someone else
        // may have landed since the look at the start of the save.
        const auto unchanged = [this, &file] { return !MustLoadAgain(known_, FingerprintOf(file)); };
        const std::optional<FileFingerprint> written
            = WriteTable(state, file, unchanged, boxes, FileShare {}, IfNothingToWrite::WriteEmptyFile);
        if (!written)
            return SaveOutcome::FileChangedMeanwhile;
        if (afterReplace_)
            afterReplace_();
        known_ = OursAfterReplace(*written, FingerprintOf(file));
        fileShare_ = FileShare { state.AppointmentCount, state.Unread.lines.size() };
        if (state.Unread.sideFileInTable) {
            // Appointments.txt holds the side file's appointments now.
            std::error_code ignored;
            std::filesystem::remove(folder_ / SideFileName, ignored);
            state.Unread.sideFileInTable = false;
        }
    } catch (const Error& error) {
        boxes.push_back({ error, " saving data." });
        return SaveOutcome::Failed;
    }
    if (rereadError)
        boxes.push_back({ *rereadError, " loading data." });
    return SaveOutcome::Saved;
}

std::optional<Error> DataFiles::TakeInSideFile(JournalState& state)
{
    std::string bytes;
    try {
        bytes = ReadWholeFile(folder_ / SideFileName);
    } catch (const Error& error) {
        if (IsMissing(error))
            return std::nullopt;
        return Error(error.Kind(), std::string(SideFileName) + " cannot be read");
    }
    const std::int16_t count = state.AppointmentCount;
    const std::size_t lineBytes = state.Unread.lines.size();
    const bool inTable = state.Unread.sideFileInTable;
    try {
        state.Unread.sideFileInTable = true;
        return AppendFileLines(state, bytes, SideFileName);
    } catch (const std::bad_alloc&) {
        // As if it could not be read: the table holds nothing of it.
        state.AppointmentCount = count;
        state.Unread.lines.resize(lineBytes);
        state.Unread.sideFileInTable = inTable;
        return Error(OutOfMemoryError().Kind(), std::string(SideFileName) + " cannot be read");
    }
}

DataFiles::SaveOutcome DataFiles::SaveToSideFile(JournalState& state, const Error& readError, std::vector<Box>& boxes)
{
    const FileShare kept = fileShare_.value_or(FileShare {});
    // What the file holds can only be deleted from the file.
    bool deletionTakenBack = false;
    for (int slot = 0; slot < std::min<int>(kept.records, state.AppointmentCount); ++slot) {
        Boolean& deleted = state.AppointmentTable[static_cast<std::size_t>(slot)].Deleted;
        deletionTakenBack = deletionTakenBack || deleted != False;
        deleted = False;
    }
    const std::filesystem::path sideFile = folder_ / SideFileName;
    const bool written = WriteTable(state, sideFile, [] { return true; }, boxes, kept, IfNothingToWrite::WriteNothing)
                             .has_value();
    // Its last appointments were deleted: kept, they would come back at the next load.
    std::error_code removeError;
    if (!written && state.Unread.sideFileInTable && !std::filesystem::remove(sideFile, removeError) && removeError)
        throw Error(ErrorNumber::PathFileAccess, std::string(SideFileName) + " cannot be removed: " + removeError.message());
    state.Unread.sideFileInTable = written;
    boxes.push_back({ Error(readError.Kind(),
                          std::string(AppointmentsFileName) + " still cannot be read, so it is left as it is; "
                              + (written ? "the appointments are saved in " + std::string(SideFileName) + " beside it"
                                         : std::string("nothing needed saving beside it"))
                              + (deletionTakenBack ? "; an appointment it holds cannot be deleted until it reads again"
                                                   : "")),
        " saving data." });
    return SaveOutcome::Saved;
}

void DataFiles::KeepFileShare(JournalState& state)
{
    FileShare& kept = *fileShare_;
    // Deletions not saved yet are made again after this load, on what it keeps too.
    TakeBackDeletions(state, unsaved_);
    // A slot still marked was left out by the save that wrote the file.
    const auto first = state.AppointmentTable.begin();
    const auto end = first + std::min<int>(kept.records, state.AppointmentCount);
    const auto keptEnd = std::remove_if(first, end, [](const Appointment& record) { return record.Deleted != False; });
    state.AppointmentTable.erase(keptEnd, end);
    kept.records = static_cast<int>(keptEnd - first);
    state.AppointmentCount = static_cast<std::int16_t>(kept.records);
    state.Unread.lines.resize(std::min(kept.lineBytes, state.Unread.lines.size()));
    kept.lineBytes = state.Unread.lines.size();
    state.Unread.fileUnreadable = true;
    state.Unread.sideFileInTable = false;
}

std::optional<FileFingerprint> DataFiles::WriteTable(const JournalState& state, const std::filesystem::path& file,
    const std::function<bool()>& mayReplace, std::vector<Box>& boxes, const FileShare& skip, IfNothingToWrite ifNothing)
{
    const std::string_view unread
        = std::string_view(state.Unread.lines).substr(std::min(skip.lineBytes, state.Unread.lines.size()));
    TableLines lines = LinesOfTable(state, static_cast<std::size_t>(skip.records), unread.size());
    lines.bytes += unread;
    const bool skipped = lines.bytes.empty() && ifNothing == IfNothingToWrite::WriteNothing;
    std::optional<FileFingerprint> written = skipped ? std::nullopt : ReplaceWholeFileIf(file, lines.bytes, mayReplace);
    if (written || skipped) {
        if (!lines.leftOut.empty())
            boxes.push_back({ LeftOutError(lines), " saving data." });
        leftOut_ = std::move(lines.leftOut);
    }
    return written;
}

void DataFiles::LoadOptions(JournalState& state)
{
    RemoveLeftoverNewFiles(folder_ / OptionsFileName);
    std::string bytes;
    try {
        bytes = ReadWholeFile(folder_ / OptionsFileName);
    } catch (const Error& error) {
        optionsFile_ = IsMissing(error) ? OptionsFile::MayBeReplaced : OptionsFile::Unreadable;
        Report(error, " loading options.");
        return;
    }
    optionsFile_ = OptionsFile::MayBeReplaced;
    try {
        TextLines lines(bytes);
        state.MessageBoxReminders = ToInt16(NumericValue(NextOptionsLine(lines)));
        state.StartOfWeek = ToInt32(NumericValue(NextOptionsLine(lines)));
    } catch (const Error& error) {
        Report(error, " loading options.");
    }
}

void DataFiles::SaveOptions(const JournalState& state)
{
    if (optionsFile_ == OptionsFile::NotLoaded)
        return;
    try {
        if (optionsFile_ == OptionsFile::Unreadable)
            throw Error(ErrorNumber::PathFileAccess,
                std::string(OptionsFileName) + " could not be read when it was loaded, so it is left as it is");
        ReplaceWholeFile(folder_ / OptionsFileName,
            NumberText(state.MessageBoxReminders) + "\r\n" + NumberText(state.StartOfWeek) + "\r\n");
    } catch (const Error& error) {
        Report(error, " saving options.");
    }
}

void DataFiles::Report(const Error& error, std::string_view phrase)
{
    messageBoxes_.Show("Error" + NumberText(error.Number()) + std::string(phrase) + "\r\n" + error.Description(),
        "pebbleJournal", MessageButtons::Ok, MessageIcon::None);
}

} // namespace pebble

// Appointments.txt loaded whole, then saved. No line is lost: each line up to
// the first one the load cannot read is a record the save writes, and that
// line and every one after it come back verbatim at the end. A file the save
// wrote loads as the same table and the same unread lines, and is written
// again byte for byte.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Require.h"
#include "ScratchDataFolder.h"
#include "core/state/JournalState.h"
#include "core/store/DataFileNames.h"
#include "core/store/DataFiles.h"
#include "core/store/TextLines.h"

using namespace pebble;

namespace {

struct Round {
    JournalState state;
    std::string saved;
    int loadBoxes = 0;
    int saveBoxes = 0;
};

Round LoadAndSave(const ScratchDataFolder& folder, std::string_view bytes)
{
    folder.Empty();
    folder.Write(AppointmentsFileName, bytes);
    CountingMessageBoxes boxes;
    DataFiles files(folder.Path(), boxes);
    Round round;
    files.LoadAppointments(round.state);
    round.loadBoxes = boxes.shown;
    Require(files.SaveAppointments(round.state), "a loaded table is saved");
    round.saveBoxes = boxes.shown - round.loadBoxes;
    round.saved = folder.Read(AppointmentsFileName);
    return round;
}

int LineCount(std::string_view text)
{
    int count = 0;
    for (TextLines lines(text); !lines.AtEnd(); lines.Next())
        ++count;
    return count;
}

bool SameTable(const JournalState& a, const JournalState& b)
{
    return a.AppointmentCount == b.AppointmentCount
        && std::equal(a.AppointmentTable.begin(), a.AppointmentTable.begin() + a.AppointmentCount,
            b.AppointmentTable.begin())
        && a.Unread.lines == b.Unread.lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const ScratchDataFolder folder;
    const std::string_view file(reinterpret_cast<const char*>(data), size);

    const Round first = LoadAndSave(folder, file);
    const std::string& unread = first.state.Unread.lines;
    const bool clean = unread.empty();
    Require(clean == (first.loadBoxes == 0), "a load says so exactly when it leaves lines unread");
    Require(first.saveBoxes == 0, "a loaded table saves without an error");
    Require(file.ends_with(unread), "the unread lines are the file's own, to its end");
    const std::string_view readPart = file.substr(0, file.size() - unread.size());
    Require(clean || readPart.empty() || readPart.back() == '\n', "the unread lines start at a line's start");
    Require(LineCount(readPart) == first.state.AppointmentCount, "each line before the unread ones is a record");
    Require(first.saved.ends_with(unread), "a save writes the unread lines back verbatim at the end");
    const std::string_view savedPart = std::string_view(first.saved).substr(0, first.saved.size() - unread.size());
    Require(LineCount(savedPart) == first.state.AppointmentCount, "a save writes a line for each record");

    const Round second = LoadAndSave(folder, first.saved);
    Require(SameTable(second.state, first.state), "a saved file loads as the table it was saved from");
    Require(second.saved == first.saved, "a saved file is saved again byte for byte");
    return 0;
}

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "FullJournal.h"
#include "OffscreenApplication.h"
#include "app/editing/DeleteFrm.h"
#include "app/owner/HiddenFrm.h"
#include "core/reminders/ReminderStateFile.h"
#include "support/RecordingTray.h"
#include "support/SetClock.h"

namespace pebble {
namespace {

// From the menu command to the first frame: the dialog built and its list
// filled, shown, laid out and painted.
void OpenDeleteFrmOn(benchmark::State& bench, JournalState& table)
{
    StartApplication();
    FullJournal& journal = Journal();
    std::vector<std::string> log;
    testing::RecordingTray tray(log, 1);
    testing::SetClock clock(firstDay);
    HiddenFrm owner(table, clock, journal.boxes, tray, journal.folder.Path(), journal.folder / ReminderStateFileName);
    TimeToFirstFrame(bench, [&owner] { return std::make_unique<DeleteFrm>(owner); });
    bench.counters["rows"] = table.AppointmentCount;
}

void OpenDeleteFrm(benchmark::State& bench)
{
    OpenDeleteFrmOn(bench, Journal().table);
}

// The same dialog with an empty list.
void OpenDeleteFrm_floor(benchmark::State& bench)
{
    JournalState empty;
    OpenDeleteFrmOn(bench, empty);
}

BENCHMARK(OpenDeleteFrm)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenDeleteFrm_floor)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pebble

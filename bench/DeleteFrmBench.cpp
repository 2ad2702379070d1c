#include <benchmark/benchmark.h>

#include <memory>

#include "BenchOwner.h"
#include "FullJournal.h"
#include "OffscreenApplication.h"
#include "app/editing/DeleteFrm.h"

namespace pebble {
namespace {

// From the menu command to the first frame: the dialog built and its list
// filled, shown, laid out and painted.
void OpenDeleteFrmOn(benchmark::State& bench, JournalState& table)
{
    StartApplication();
    BenchOwner owner(table, Journal().folder.Path(), firstDay);
    TimeToFirstFrame(bench, [&owner] { return std::make_unique<DeleteFrm>(owner.window); });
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

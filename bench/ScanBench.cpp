#include <benchmark/benchmark.h>

#include "FullJournal.h"
#include "core/calendar/MonthLayout.h"
#include "core/reminders/RemindersOfMinute.h"

namespace pebble {
namespace {

// A morning in the middle of the ten years; the pass scans the whole table whatever it finds.
const Date passTime = firstDay.AddDays(tenYearsOfDays / 2).AddHours(9).AddMinutes(45);

void ReminderPass(benchmark::State& bench)
{
    const JournalState& table = Journal().table;
    testing::RecordingMessageBoxes boxes;
    testing::RecordingNotifier notifier;
    for (auto _ : bench) {
        ShowRemindersOfMinute(table, passTime, boxes, notifier);
        bench.PauseTiming();
        notifier.shown.clear();
        bench.ResumeTiming();
    }
    ShowRemindersOfMinute(table, passTime, boxes, notifier);
    bench.counters["reminders"] = static_cast<double>(notifier.shown.size());
}

// One plain pass over the table's start dates.
void ReminderPass_floor(benchmark::State& bench)
{
    const JournalState& table = Journal().table;
    for (auto _ : bench)
        benchmark::DoNotOptimize(CountAppointmentsOnDay(table, passTime));
}

void MonthLayoutOfOneMonth(benchmark::State& bench)
{
    for (auto _ : bench)
        benchmark::DoNotOptimize(ComputeMonthLayout(passTime, 2, passTime));
}

BENCHMARK(ReminderPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReminderPass_floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(MonthLayoutOfOneMonth)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pebble

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "FullJournal.h"
#include "core/longview/LongViewLayout.h"

namespace pebble {
namespace {

// A week in the middle of the ten years, about nine appointments a day.
const Date weekStart = firstDay.AddDays(tenYearsOfDays / 2).AddHours(9);

// A window tall enough for all seven rows, each line of text 240 twips high.
constexpr int tallInnerHeight = 1000000;

int LineHeights(int, const std::string& text)
{
    return 240 * (1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')));
}

void LongViewLayoutOfSevenRows(benchmark::State& bench)
{
    JournalState& table = Journal().table;
    table.CurrentDate = weekStart;
    std::size_t rows = 0;
    for (auto _ : bench) {
        const LongViewLayout layout = LayoutDays(table, weekStart, tallInnerHeight, LineHeights);
        rows = layout.Rows.size();
        benchmark::DoNotOptimize(layout);
    }
    bench.counters["rows"] = static_cast<double>(rows);
}

// Seven plain passes over the table's start dates, one a row.
void LongViewLayoutOfSevenRows_floor(benchmark::State& bench)
{
    const JournalState& table = Journal().table;
    for (auto _ : bench) {
        for (int r = 0; r < LongViewRowCount; ++r)
            benchmark::DoNotOptimize(CountAppointmentsOnDay(table, weekStart.AddDays(r)));
    }
}

BENCHMARK(LongViewLayoutOfSevenRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(LongViewLayoutOfSevenRows_floor)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pebble

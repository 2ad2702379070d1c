/*
 * Google Benchmark timings of the appointment store on the shared full journal: a whole load, a
 * whole save, a day's agenda text and a one-day load from the file. Each is paired with a _floor
 * that times the plain work underneath it: reading and splitting the file, writing and syncing the
 * same bytes, or one scan of the table's start dates.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <malloc.h>

#include "FullJournal.h"
#include "core/store/DayAgenda.h"
#include "core/store/OneDayLoad.h"

namespace pebble {
namespace {

// Only the load is timed: building the empty state and clearing it afterwards run with timing
// paused.
void LoadAppointments(benchmark::State& bench)
{
    FullJournal& journal = Journal();
    for (auto _ : bench) {
        bench.PauseTiming();
        JournalState state;
        bench.ResumeTiming();
        journal.files.LoadAppointments(state);
        benchmark::DoNotOptimize(state.AppointmentCount);
        bench.PauseTiming();
        // Frees the loaded table outside the timing, so the next load starts from an empty state.
        state = {};
        bench.ResumeTiming();
    }

    // The heap that a loaded table holds, measured on a fresh load.
    JournalState state;
    // uordblks is glibc's count of heap bytes in use. The difference across one load is what the
    // table allocated, provided nothing else allocates meanwhile.
    const std::size_t before = mallinfo2().uordblks;
    journal.files.LoadAppointments(state);
    const std::size_t after = mallinfo2().uordblks;
    bench.counters["appointments"] = state.AppointmentCount;
    bench.counters["table_MB"] = static_cast<double>(after - before) / (1024.0 * 1024.0);
    bench.counters["file_MB"] = static_cast<double>(journal.bytes.size()) / (1024.0 * 1024.0);
    // Reports every box the shared journal has recorded so far, so a load that complained shows as
    // a nonzero count.
    bench.counters["boxes"] = static_cast<double>(journal.boxes.shown.size());
}

// Reading the file whole and cutting it into lines.
void LoadAppointments_floor(benchmark::State& bench)
{
    const std::filesystem::path file = Journal().folder / "Appointments.txt";
    for (auto _ : bench) {
        // Opened at its end so that tellg gives the file's size, and the buffer is sized before
        // one read.
        std::ifstream in(file, std::ios::binary | std::ios::ate);
        std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
        in.seekg(0);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::vector<std::string_view> lines;
        // Each pass starts just past the last line feed. A last line without one ends at the
        // file's end, and a closing line feed adds no empty line. For example, "a\nb" gives "a"
        // and "b", and "a\n" gives only "a".
        for (std::size_t start = 0, end; start < bytes.size(); start = end + 1) {
            end = bytes.find('\n', start);
            if (end == std::string::npos)
                end = bytes.size();
            lines.push_back(std::string_view(bytes).substr(start, end - start));
        }
        benchmark::DoNotOptimize(lines.data());
    }
}

// Writes the shared table over the journal's file on every iteration, all of it timed.
void SaveAppointments(benchmark::State& bench)
{
    FullJournal& journal = Journal();
    for (auto _ : bench)
        journal.files.SaveAppointments(journal.table);
    bench.counters["boxes"] = static_cast<double>(journal.boxes.shown.size());
}

// Writing the same bytes over the file and syncing them.
void SaveAppointments_floor(benchmark::State& bench)
{
    FullJournal& journal = Journal();
    // Writes a file of its own, so Appointments.txt keeps the bytes the other benchmarks load.
    const std::filesystem::path file = journal.folder / "Floor.txt";
    for (auto _ : bench) {
        if (!WriteAndSync(file, journal.bytes))
            bench.SkipWithError("short write");
    }
}

// The middle day of the ten years, at midnight.
const Date agendaDay = firstDay.AddDays(tenYearsOfDays / 2);

void DayAppointmentsText(benchmark::State& bench)
{
    const JournalState& table = Journal().table;
    for (auto _ : bench)
        benchmark::DoNotOptimize(pebble::DayAppointmentsText(table, agendaDay));
    const std::string text = pebble::DayAppointmentsText(table, agendaDay);
    // Counts line feeds plus one, so a text without any line feed counts as one line.
    bench.counters["lines"] = static_cast<double>(std::count(text.begin(), text.end(), '\n') + 1);
}

// One plain pass over the table's start dates.
void DayAppointmentsText_floor(benchmark::State& bench)
{
    const JournalState& table = Journal().table;
    for (auto _ : bench)
        benchmark::DoNotOptimize(CountAppointmentsOnDay(table, agendaDay));
}

// The agenda's load from the file: every line read, the records of one day built.
void LoadOneDay(benchmark::State& bench)
{
    // Copied once, so the loop times only the day's load.
    const std::filesystem::path folder = Journal().folder.Path();
    for (auto _ : bench)
        benchmark::DoNotOptimize(pebble::LoadOneDay(folder, agendaDay).day.AppointmentCount);
}

BENCHMARK(LoadAppointments)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadAppointments_floor)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveAppointments)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveAppointments_floor)->Unit(benchmark::kMillisecond);
BENCHMARK(DayAppointmentsText)->Unit(benchmark::kMicrosecond);
BENCHMARK(DayAppointmentsText_floor)->Unit(benchmark::kMicrosecond);
BENCHMARK(LoadOneDay)->Unit(benchmark::kMillisecond);
// The one-day load reads every line too, so its floor is the whole-file read registered again
// under this name.
BENCHMARK(LoadAppointments_floor)->Name("LoadOneDay_floor")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pebble

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "FullJournal.h"
#include "core/common/DateText.h"

namespace pebble {
namespace {

const std::string agendaDay = DayMonthYearText(firstDay.AddDays(tenYearsOfDays / 2));

// Runs the program to its end, its output going to `output`, and adds the
// CPU time it took to `cpuSeconds`; false when it could not be started or did
// not end with status 0.
bool RunToEnd(std::vector<std::string> arguments, int output, double& cpuSeconds)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output, 1);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage {};
    if (spawned != 0 || wait4(child, &status, 0, &usage) != child)
        return false;
    for (const timeval& time : { usage.ru_utime, usage.ru_stime })
        cpuSeconds += static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The program's peak resident memory in MiB, measured by PeakMemory.cpp; 0 when it failed.
double PeakMiB(const std::vector<std::string>& arguments)
{
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        return 0;
    std::vector<std::string> measured { PEAK_MEMORY };
    measured.insert(measured.end(), arguments.begin(), arguments.end());
    double ignored = 0;
    const bool ran = RunToEnd(measured, pipeEnds[1], ignored);
    close(pipeEnds[1]);
    char text[32] = {};
    const ssize_t got = read(pipeEnds[0], text, sizeof text - 1);
    close(pipeEnds[0]);
    return ran && got > 0 ? std::stod(text) / 1024.0 : 0;
}

// Runs the program once per iteration; `beforeEach`, untimed, readies its folder.
void Measure(benchmark::State& bench, const std::vector<std::string>& arguments,
    const std::function<void()>& beforeEach = [] {})
{
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    double cpuSeconds = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        beforeEach();
        bench.ResumeTiming();
        if (!RunToEnd(arguments, null, cpuSeconds)) {
            bench.SkipWithError(("could not run " + arguments.front()).c_str());
            break;
        }
    }
    close(null);
    // The program's own CPU time; the CPU column is the benchmark's.
    bench.counters["cpu_ms"] = benchmark::Counter(cpuSeconds * 1e3, benchmark::Counter::kAvgIterations);
    beforeEach();
    bench.counters["peak_MiB"] = PeakMiB(arguments);
}

// `pebbleJOURNAL --agenda` on the full table, as a whole process.
void AgendaProcess(benchmark::State& bench)
{
    Measure(bench, { PEBBLE_PROGRAM, "--agenda", agendaDay, "--data-dir", Journal().folder.Path().string() });
}

// A program that does no more than the agenda needs (AgendaFloor.cpp).
void AgendaProcess_floor(benchmark::State& bench)
{
    Measure(bench, { AGENDA_FLOOR, (Journal().folder / "Appointments.txt").string(), agendaDay });
}

// The full table as iCalendar, written to standard output.
void ExportIcsProcess(benchmark::State& bench)
{
    Measure(bench, { PEBBLE_PROGRAM, "--export-ics", "-", "--data-dir", Journal().folder.Path().string() });
}

// That export imported into an empty folder, as a user moving in would.
void ImportIcsProcess(benchmark::State& bench)
{
    static const testing::TempFolder work;
    const std::filesystem::path ics = work / "full.ics";
    const std::filesystem::path folder = work / "empty";
    double ignored = 0;
    const int written = open(ics.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const bool exported = RunToEnd(
        { PEBBLE_PROGRAM, "--export-ics", "--data-dir", Journal().folder.Path().string() }, written, ignored);
    close(written);
    if (!exported) {
        bench.SkipWithError("could not export the full table");
        return;
    }
    Measure(bench, { PEBBLE_PROGRAM, "--import-ics", ics.string(), "--data-dir", folder.string() }, [&] {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
    });
}

BENCHMARK(AgendaProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(AgendaProcess_floor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ExportIcsProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ImportIcsProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace pebble

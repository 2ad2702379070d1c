#include <benchmark/benchmark.h>

#include <fcntl.h>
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

void Measure(benchmark::State& bench, const std::vector<std::string>& arguments)
{
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    double cpuSeconds = 0;
    for (auto _ : bench) {
        if (!RunToEnd(arguments, null, cpuSeconds)) {
            bench.SkipWithError(("could not run " + arguments.front()).c_str());
            break;
        }
    }
    close(null);
    // The program's own CPU time; the CPU column is the benchmark's.
    bench.counters["cpu_ms"] = benchmark::Counter(cpuSeconds * 1e3, benchmark::Counter::kAvgIterations);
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

BENCHMARK(AgendaProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(AgendaProcess_floor)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace pebble

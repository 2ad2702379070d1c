#include <benchmark/benchmark.h>

#include <iomanip>
#include <iostream>
#include <map>
#include <string>

// Runs every benchmark, then sets each one named "X" beside the one named
// "X_floor": the least that the same work could cost on this machine.
namespace {

class FloorRatioReporter : public benchmark::ConsoleReporter {
public:
    // Plain text: the figures are meant to be copied.
    FloorRatioReporter()
        : ConsoleReporter(OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With --benchmark_repetitions the median comes after the single
        // runs and is the figure kept.
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                seconds_[run.run_name.function_name] = seconds;
        }
    }

    void Finalize() override
    {
        const std::string suffix = "_floor";
        std::ostream& out = GetOutputStream();
        out << "\nAgainst their floors:\n";
        for (const auto& [name, seconds] : seconds_) {
            if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            const std::string measured = name.substr(0, name.size() - suffix.size());
            const auto found = seconds_.find(measured);
            if (found == seconds_.end())
                continue;
            out << std::fixed << std::setprecision(3) << "  " << std::left << std::setw(28) << measured
                << std::right << std::setw(10) << found->second * 1e3 << " ms   floor " << std::setw(10)
                << seconds * 1e3 << " ms   ratio " << std::setprecision(2) << found->second / seconds << "x\n";
        }
    }

private:
    std::map<std::string, double> seconds_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    FloorRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

#include <benchmark/benchmark.h>

#include "FullJournal.h"
#include "core/common/DateText.h"
#include "core/journal/JournalledSave.h"
#include "core/store/AppointmentTable.h"

namespace pebble {
namespace {

constexpr int seriesLength = 3650;

// The full table, its last 3650 appointments a daily series the recurrence
// dialog made, with its journal, in a folder of its own.
struct SeriesJournal {
    SeriesJournal()
    {
        state = Journal().table;
        state.AppointmentCount = static_cast<std::int16_t>(MaxAppointmentCount - seriesLength);
        files.SaveAppointments(state);
        journal.Loaded(state, now);
        const int before = state.AppointmentCount;
        for (Date day = firstDay.AddHours(19); state.AppointmentCount < MaxAppointmentCount; day = day.AddDays(1))
            AppendAppointment(state, "Choir", "Hall", Time24Text(day), DayMonthYearText(day), { False, False, False, True, False });
        journal.Journal().Record(state, AppendedSince(state, before), now);
        SaveJournalled(files, journal, state, AppendedSince(state, before), now);
    }

    const Date now = firstDay;
    testing::TempFolder folder;
    testing::RecordingMessageBoxes boxes;
    DataFiles files { folder.Path(), boxes };
    JournalFile journal { folder.Path() };
    JournalState state;
};

// "The whole series" of the 3650 changed, with its save: the journal, the table, the journal.
void ChangeSeries(benchmark::State& bench)
{
    SeriesJournal series;
    int round = 0;
    for (auto _ : bench) {
        AppointmentEdit edit;
        edit.Description = ++round % 2 == 0 ? "Choir" : "Choir practice";
        edit.MoveSeconds = round % 2 == 0 ? -60 : 60;
        std::string refusal;
        const std::optional<TableChange> change = series.journal.Journal().Change(
            series.state, MaxAppointmentCount - 1, SeriesScope::WholeSeries, edit, series.now, refusal);
        if (!change || change->appended.size() != seriesLength)
            bench.SkipWithError("the series did not change whole");
        else
            SaveJournalled(series.files, series.journal, series.state, *change, series.now);
    }
    bench.counters["steps"] = static_cast<double>(series.journal.Journal().UndoCount());
    bench.counters["journal_MB"]
        = static_cast<double>(std::filesystem::file_size(series.folder / JournalFileName)) / (1024.0 * 1024.0);
    bench.counters["boxes"] = static_cast<double>(series.boxes.shown.size());
}

// Writing the table's bytes over the file and syncing them: what any save costs.
void ChangeSeries_floor(benchmark::State& bench)
{
    FullJournal& journal = Journal();
    const std::filesystem::path file = journal.folder / "Floor.txt";
    for (auto _ : bench) {
        if (!WriteAndSync(file, journal.bytes))
            bench.SkipWithError("short write");
    }
}

BENCHMARK(ChangeSeries)->Unit(benchmark::kMillisecond);
BENCHMARK(ChangeSeries_floor)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pebble

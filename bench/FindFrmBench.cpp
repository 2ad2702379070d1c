#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include <QCoreApplication>
#include <QLineEdit>

#include "BenchOwner.h"
#include "FullJournal.h"
#include "OffscreenApplication.h"
#include "app/find/FindFrm.h"

// The find window on the full table beside the same on an empty one, and a
// keystroke in its search box beside a plain scan of the same texts.
namespace pebble {
namespace {

// "Café Löwe" typed and taken back, letter by letter, as a user does.
constexpr std::array<std::string_view, 12> keystrokes
    = { "c", "ca", "caf", "cafe", "cafe ", "cafe l", "cafe lo", "cafe low", "cafe lowe", "caf", "c", "" };

// From the menu command to the first frame: the table indexed, the list
// filled with the next to come chosen, shown, laid out and painted.
void OpenFindFrmOn(benchmark::State& bench, JournalState& table)
{
    StartApplication();
    BenchOwner owner(table, Journal().folder.Path(), firstDay.AddDays(tenYearsOfDays / 2));
    TimeToFirstFrame(bench, [&owner] { return std::make_unique<FindFrm>(owner.window); });
    bench.counters["rows"] = table.AppointmentCount;
}

void OpenFindFrm(benchmark::State& bench)
{
    OpenFindFrmOn(bench, Journal().table);
}

void OpenFindFrm_floor(benchmark::State& bench)
{
    JournalState empty;
    OpenFindFrmOn(bench, empty);
}

// One keystroke in the search box: the list found again, its next to come
// chosen, the count said, and the frame painted.
void FindKeystroke(benchmark::State& bench)
{
    StartApplication();
    BenchOwner owner(Journal().table, Journal().folder.Path(), firstDay.AddDays(tenYearsOfDays / 2));
    FindFrm frm(owner.window);
    frm.show();
    QCoreApplication::processEvents();
    auto& search = *frm.findChild<QLineEdit*>("SearchText");
    std::size_t next = 0;
    for (auto _ : bench) {
        const std::string_view typed = keystrokes[next++ % keystrokes.size()];
        search.setText(QString::fromUtf8(typed.data(), static_cast<qsizetype>(typed.size())));
        QCoreApplication::processEvents();
        frm.repaint();
    }
}

// The least a keystroke could cost: the typed text looked for, as it is, in
// every description and place.
void FindKeystroke_floor(benchmark::State& bench)
{
    const JournalState& table = Journal().table;
    std::size_t next = 0;
    for (auto _ : bench) {
        const std::string_view typed = keystrokes[next++ % keystrokes.size()];
        int found = 0;
        for (int i = 0; i < table.AppointmentCount; ++i) {
            const Appointment& record = table.AppointmentTable[static_cast<std::size_t>(i)];
            found += record.Description.find(typed) != std::string::npos
                || record.Place.find(typed) != std::string::npos;
        }
        benchmark::DoNotOptimize(found);
    }
}

BENCHMARK(OpenFindFrm)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenFindFrm_floor)->Unit(benchmark::kMillisecond);
BENCHMARK(FindKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(FindKeystroke_floor)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pebble

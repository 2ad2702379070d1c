#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSystemTrayIcon>

#include "FullJournal.h"
#include "BenchOwner.h"
#include "OffscreenApplication.h"
#include "app/calendar/MainFrm.h"
#include "app/editing/AddFrm.h"
#include "app/shell/TrayWindowProc.h"
#include "core/store/AppointmentTable.h"
#include "core/store/DayAgenda.h"
#include "support/TempFolder.h"

// The calendar, a day's balloon and the add dialog as a user meets them, each
// from the handler to the first frame painted, on the full table beside the
// same on an empty one.
namespace pebble {
namespace {

// Halfway through the ten years, a day with about nine appointments; the
// clock stands at its noon, so the calendar opens on its month.
const Date busyDay = firstDay.AddDays(tenYearsOfDays / 2);
const Date busyNoon = busyDay.AddMinutes(12 * 60);

// The frame a shown window would get at the event loop's next turn, painted now.
void PaintFirstFrame(QWidget& window)
{
    QCoreApplication::processEvents();
    window.repaint();
}

// Destroys what closing left to the event loop.
void DeleteClosedWindows()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A left click on the tray icon: the calendar built for today's month, shown,
// raised and painted.
void OpenCalendar(benchmark::State& bench, JournalState& table)
{
    StartApplication();
    testing::TempFolder folder;
    BenchOwner owner(table, folder.Path(), busyNoon);
    for (auto _ : bench) {
        TrayWindowProc(owner.window, QSystemTrayIcon::Trigger);
        PaintFirstFrame(*LoadedMainFrm());
        bench.PauseTiming();
        UnloadMainFrm();
        DeleteClosedWindows();
        bench.ResumeTiming();
    }
    bench.counters["appointments"] = table.AppointmentCount;
}

// The same click once the calendar was built ahead while the program was
// idle, as the tray program keeps one: what is left is filling it for today,
// showing and painting it.
void OpenReadyCalendar(benchmark::State& bench, JournalState& table)
{
    StartApplication();
    testing::TempFolder folder;
    BenchOwner owner(table, folder.Path(), busyNoon);
    KeepMainFrmReady(owner.window);
    for (auto _ : bench) {
        bench.PauseTiming();
        DeleteClosedWindows(); // and the next calendar built ahead
        bench.ResumeTiming();
        TrayWindowProc(owner.window, QSystemTrayIcon::Trigger);
        PaintFirstFrame(*LoadedMainFrm());
        bench.PauseTiming();
        UnloadMainFrm();
        bench.ResumeTiming();
    }
    DeleteClosedWindows();
    bench.counters["appointments"] = table.AppointmentCount;
}

// The calendar opened on the busy day's month and painted, with its owner.
struct ShownCalendar {
    explicit ShownCalendar(JournalState& table)
        : owner(table, folder.Path(), busyNoon)
        , calendar(LoadMainFrm(owner.window))
    {
        calendar.show();
        PaintFirstFrame(calendar);
    }

    testing::TempFolder folder;
    BenchOwner owner;
    MainFrm& calendar;
};

// A pick in the calendar's month list, between the busy day's month and the
// next one: the grid laid out for the month picked, its days that hold
// appointments found by a scan of the table, and painted.
void ChangeMonth(benchmark::State& bench, JournalState& table)
{
    StartApplication();
    ShownCalendar shown(table);
    MainFrm& calendar = shown.calendar;
    auto* months = calendar.findChild<QComboBox*>(QStringLiteral("MonthCombo"));
    const int busyMonth = months->currentIndex();
    const int nextMonth = (busyMonth + 1) % 12;
    for (auto _ : bench) {
        const int month = months->currentIndex() == busyMonth ? nextMonth : busyMonth;
        months->setCurrentIndex(month);
        emit months->activated(month);
        PaintFirstFrame(calendar);
    }
    UnloadMainFrm();
    DeleteClosedWindows();
    bench.counters["appointments"] = table.AppointmentCount;
}

QPushButton& DayButton(MainFrm& calendar, int day)
{
    const QString caption = QString::number(day);
    for (QPushButton* button : calendar.findChildren<QPushButton*>())
        if (!button->isHidden() && button->text().trimmed() == caption)
            return *button;
    throw std::runtime_error("no button for day " + std::to_string(day));
}

// The tooltip window that holds a day's balloon, when one shows.
QWidget* ShownBalloon()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found = std::find_if(windows.begin(), windows.end(),
        [](const QWidget* window) { return window->inherits("QTipLabel") && window->isVisible(); });
    return found != windows.end() ? *found : nullptr;
}

// A left click on busyDay's button: the day's text built from the table,
// the balloon shown and painted. Each click opens a fresh balloon, as one
// after the last went away; a balloon still showing would only be refilled.
void ShowDayBalloon(benchmark::State& bench, JournalState& table)
{
    StartApplication();
    ShownCalendar shown(table);
    MainFrm& calendar = shown.calendar;
    QPushButton& day = DayButton(calendar, busyDay.Day());
    for (auto _ : bench) {
        day.click();
        QWidget* balloon = ShownBalloon();
        if (balloon == nullptr) {
            bench.SkipWithError("no balloon showed");
            break;
        }
        PaintFirstFrame(*balloon);
        bench.PauseTiming();
        delete balloon;
        bench.ResumeTiming();
    }
    UnloadMainFrm();
    DeleteClosedWindows();
    const std::string text = DayAppointmentsText(table, busyDay);
    bench.counters["lines"] = static_cast<double>(std::count(text.begin(), text.end(), '\n') + 1);
}

// A right press on a day: the add dialog built, made modal and shown as its
// exec does, and painted; the nested loop that exec then runs is the user's
// time, not the program's.
void OpenAddFrm(benchmark::State& bench, JournalState& table)
{
    StartApplication();
    testing::TempFolder folder;
    BenchOwner owner(table, folder.Path(), busyNoon);
    table.CurrentDate = busyDay;
    for (auto _ : bench) {
        auto dialog = std::make_unique<AddFrm>(owner.window);
        owner.window.KeepRunningWhileOpen(*dialog);
        dialog->setAttribute(Qt::WA_ShowModal);
        dialog->show();
        PaintFirstFrame(*dialog);
        bench.PauseTiming();
        dialog.reset();
        DeleteClosedWindows();
        bench.ResumeTiming();
    }
    bench.counters["appointments"] = table.AppointmentCount;
}

// An owner that loaded `bytes` as its Appointments.txt, as at start-up: the
// file on disk is the one its last load found, so a save need not load it.
struct LoadedOwner {
    explicit LoadedOwner(const std::string& bytes)
    {
        folder.Write("Appointments.txt", bytes);
        owner.window.LoadAppointments();
        table.CurrentDate = busyDay;
        QObject::connect(&owner.window, &HiddenFrm::AppointmentsLoaded, [this] { ++loadsSince; });
    }

    testing::TempFolder folder;
    JournalState table;
    BenchOwner owner { table, folder.Path(), busyNoon };
    // Loads after the first: each would mean the figure is not a plain save.
    int loadsSince = 0;
};

// OK in the add dialog on a table one short of full: the file checked for
// others' writes, the appointment made, and the whole table of 32767
// records written, synced and renamed into place. The new appointment is
// taken out again between clicks, so every click saves as many records.
void AddFrmOk(benchmark::State& bench)
{
    StartApplication();
    // The full table's file without its last line.
    const std::string& full = Journal().bytes;
    LoadedOwner loaded(full.substr(0, full.rfind('\n', full.size() - 2) + 1));
    for (auto _ : bench) {
        bench.PauseTiming();
        auto dialog = std::make_unique<AddFrm>(loaded.owner.window);
        dialog->show();
        PaintFirstFrame(*dialog);
        QPushButton* ok = dialog->findChild<QPushButton*>(QStringLiteral("OKButt"));
        bench.ResumeTiming();
        ok->click();
        bench.PauseTiming();
        if (loaded.table.AppointmentCount != MaxAppointmentCount) {
            bench.SkipWithError("OK made no appointment");
            break;
        }
        --loaded.table.AppointmentCount;
        dialog.reset();
        DeleteClosedWindows();
        bench.ResumeTiming();
    }
    if (loaded.loadsSince != 0 || !loaded.owner.boxes.shown.empty())
        bench.SkipWithError("OK loaded the file or showed a box");
    bench.counters["records"] = MaxAppointmentCount;
}

// The save alone, of the same 32767 records by the same owner: what the OK
// adds around it is the dialog's own cost.
void AddFrmOk_floor(benchmark::State& bench)
{
    StartApplication();
    LoadedOwner loaded(Journal().bytes);
    for (auto _ : bench)
        loaded.owner.window.SaveAppointments();
    if (loaded.loadsSince != 0 || !loaded.owner.boxes.shown.empty())
        bench.SkipWithError("the save loaded the file or showed a box");
}

// `name` on the full table, and `name`_floor: the same on an empty table.
bool OnFullAndEmptyTable(const std::string& name, void (*measure)(benchmark::State&, JournalState&))
{
    benchmark::RegisterBenchmark(name.c_str(), [measure](benchmark::State& bench) { measure(bench, Journal().table); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "_floor").c_str(), [measure](benchmark::State& bench) {
        JournalState empty;
        measure(bench, empty);
    })->Unit(benchmark::kMillisecond);
    return true;
}

// The calendar reads the table once per month shown, to make the days that
// hold appointments bold; the add dialog reads nothing of it. Their floors
// show what the same work costs with nothing to find. The balloon's floor is
// the same day on an empty table, one line and nothing to scan; an empty day
// of the full table would put the scan, the table's main cost, into the floor.
[[maybe_unused]] const bool registered = OnFullAndEmptyTable("OpenCalendar", OpenCalendar)
    && OnFullAndEmptyTable("OpenReadyCalendar", OpenReadyCalendar) && OnFullAndEmptyTable("ChangeMonth", ChangeMonth) && OnFullAndEmptyTable("ShowDayBalloon", ShowDayBalloon)
    && OnFullAndEmptyTable("OpenAddFrm", OpenAddFrm);

BENCHMARK(AddFrmOk)->Unit(benchmark::kMillisecond);
BENCHMARK(AddFrmOk_floor)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pebble

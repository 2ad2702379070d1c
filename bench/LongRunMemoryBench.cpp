// Weeks of a run pressed into a minute: on the full table, 1000 outside edits
// each loaded again, 200 openings and closings of every window, and 1000
// reminder passes, after one smaller round that fills what fills once. The
// resident memory before and after must not grow by 1 MiB or more.
#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTimer>

#include "FullJournal.h"
#include "OffscreenApplication.h"
#include "app/calendar/MainFrm.h"
#include "app/dialogs/AboutFrm.h"
#include "app/dialogs/OptionsFrm.h"
#include "app/editing/AddFrm.h"
#include "app/editing/DeleteFrm.h"
#include "app/longview/LongView.h"
#include "app/owner/HiddenFrm.h"
#include "core/reminders/ReminderStateFile.h"
#include "app/shell/TrayWindowProc.h"
#include "support/SetClock.h"
#include "support/TempFolder.h"

namespace pebble {
namespace {

constexpr std::int64_t growthLimitKiB = 1024;

// The resident memory once the allocator has handed back what it can.
std::int64_t ResidentKiB()
{
    malloc_trim(0);
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with("VmRSS:"))
            return std::stoll(line.substr(6));
    return -1;
}

// Boxes and balloons answered and forgotten: a recording would grow by itself.
class SilentBoxes final : public MessageBoxes {
public:
    MessageAnswer Show(std::string_view, std::string_view, MessageButtons, MessageIcon) override
    {
        ++shown;
        return MessageAnswer::Ok;
    }
    int shown = 0;
};

class SilentTray final : public TrayArea {
public:
    std::int32_t AddTrayIcon() override { return 1; }
    void RemoveTrayIcon() override {}
    void SetTip(std::string_view) override {}
    void ShowBalloon(int, std::string_view, std::string_view) override { ++balloons; }
    int balloons = 0;
};

void DeleteClosedWindows()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ProcessEventsFor(int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, milliseconds);
}

// The program at start-up on the full table, with its watch, its reminder
// timer and its options, as the tray starts it.
struct Run {
    Run()
    {
        folder.Write("Appointments.txt", Journal().bytes);
        folder.Write("Options.txt", " 0\r\n 2\r\n");
        owner.Load();
    }

    testing::TempFolder folder;
    JournalState table;
    // Early on a busy day, so that the passes show reminders.
    testing::SetClock clock { firstDay.AddDays(tenYearsOfDays / 2).AddMinutes(6 * 60) };
    SilentBoxes boxes;
    SilentTray tray;
    HiddenFrm owner { table, clock, boxes, tray, folder.Path(), folder / ReminderStateFileName };
    int edits = 0;
    int loads = 0;
};

// Another program changes one appointment's text: an editor writing the file
// in place, or a sync engine putting a new file over it.
void EditFromOutside(Run& run)
{
    const std::string& full = Journal().bytes;
    char text[16];
    std::snprintf(text, sizeof text, "Outside %06d", run.edits % 1000000);
    const std::size_t firstEnd = full.find('\n');
    std::string bytes = "09:00 01/01/2020 " + std::string(text) + " @  @ True @ False @ False @ False @ False\r\n";
    bytes += std::string_view(full).substr(firstEnd + 1);
    const std::filesystem::path file = run.folder / "Appointments.txt";
    if (run.edits % 2 == 0) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    } else {
        const std::filesystem::path incoming = run.folder / ".Appointments.txt.incoming";
        std::ofstream(incoming, std::ios::binary) << bytes;
        std::filesystem::rename(incoming, file);
    }
    ++run.edits;
    // The watch takes the change in, then the load follows it at once rather
    // than a quarter of a second later.
    QCoreApplication::processEvents();
    run.loads += run.owner.LoadAppointmentsIfChanged() ? 1 : 0;
}

// A modal window opened as the menu opens it, and closed with its button.
void OpenModal(const std::function<void()>& open, const char* closeButton)
{
    QTimer::singleShot(0, [closeButton] {
        if (QWidget* window = QApplication::activeModalWidget())
            window->findChild<QPushButton*>(QString::fromLatin1(closeButton))->click();
    });
    open();
    DeleteClosedWindows();
}

void OpenEveryWindow(Run& run)
{
    HiddenFrm& owner = run.owner;
    TrayWindowProc(owner, QSystemTrayIcon::Trigger);
    LoadedMainFrm()->repaint();
    UnloadMainFrm();
    DeleteClosedWindows();

    ShowLongView(owner);
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<LongView*>(window) && window->isVisible()) {
            window->repaint();
            window->close();
        }
    DeleteClosedWindows();

    OpenModal([&] { ShowAddFrm(owner); }, "CancelButt");
    OpenModal([&] { ShowOptionsFrm(owner, [] {}); }, "Cancel");
    OpenModal([&] { ShowDeleteFrm(owner); }, "CloseButt");
    OpenModal([&] { ShowAboutFrm(owner); }, "OK");
}

// One pass of the reminder timer, a minute after the last.
void PassReminders(Run& run)
{
    run.clock.Set(run.clock.Now().AddMinutes(1));
    QTimer& timer = run.owner.ReminderTimer();
    timer.start(0);
    while (timer.interval() == 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

struct Round {
    int edits;
    int openings;
    int passes;
};

void Repeat(int times, Run& run, void (*work)(Run&))
{
    for (int i = 0; i < times; ++i)
        work(run);
    // What the watch still had to tell of the last change.
    ProcessEventsFor(400);
    DeleteClosedWindows();
}

int Main()
{
    StartApplication();
    Run run;
    const Round warmUp { 20, 20, 20 };
    const Round measured { 1000, 200, 1000 };

    Repeat(warmUp.edits, run, EditFromOutside);
    Repeat(warmUp.openings, run, OpenEveryWindow);
    Repeat(warmUp.passes, run, PassReminders);

    const std::int64_t before = ResidentKiB();
    std::printf("resident after the warm-up round:        %6lld KiB\n", static_cast<long long>(before));
    const int loadsBefore = run.loads;
    Repeat(measured.edits, run, EditFromOutside);
    std::printf("after %4d outside edits and reloads:     %6lld KiB\n", measured.edits,
        static_cast<long long>(ResidentKiB()));
    Repeat(measured.openings, run, OpenEveryWindow);
    std::printf("after %4d openings of each of 6 windows: %6lld KiB\n", measured.openings,
        static_cast<long long>(ResidentKiB()));
    const int balloonsBefore = run.tray.balloons;
    Repeat(measured.passes, run, PassReminders);
    const std::int64_t after = ResidentKiB();
    std::printf("after %4d reminder passes:               %6lld KiB\n", measured.passes, static_cast<long long>(after));

    const std::int64_t growth = after - before;
    std::printf("growth: %lld KiB (limit %lld KiB); %d reloads, %d reminders shown, %d boxes, %d appointments\n",
        static_cast<long long>(growth), static_cast<long long>(growthLimitKiB), run.loads - loadsBefore,
        run.tray.balloons - balloonsBefore, run.boxes.shown, run.table.AppointmentCount);
    if (run.loads - loadsBefore != measured.edits || run.tray.balloons == balloonsBefore || run.boxes.shown != 0) {
        std::printf("the run did not do what it should: every edit loaded, reminders shown, no error box\n");
        return 1;
    }
    return growth < growthLimitKiB ? 0 : 1;
}

} // namespace
} // namespace pebble

int main()
{
    return pebble::Main();
}

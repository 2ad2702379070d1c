#include "OffscreenApplication.h"

#include <QApplication>
#include <QWidget>

namespace pebble {

void StartApplication()
{
    static int argc = 1;
    static char name[] = "pebble_window_bench";
    static char* argv[] = { name, nullptr };
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    // The offscreen platform warns at every opening that it cannot raise a
    // window; the figures are what this program prints.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

void TimeToFirstFrame(benchmark::State& bench, const std::function<std::unique_ptr<QWidget>()>& open)
{
    for (auto _ : bench) {
        std::unique_ptr<QWidget> window = open();
        window->show();
        QCoreApplication::processEvents();
        window->repaint();
        bench.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        bench.ResumeTiming();
    }
}

} // namespace pebble

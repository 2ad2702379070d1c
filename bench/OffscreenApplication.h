#pragma once

#include <functional>
#include <memory>

#include <benchmark/benchmark.h>

class QWidget;

namespace pebble {

// The one QApplication of a window benchmark program, on Qt's offscreen
// platform unless QT_QPA_PLATFORM names another. Harmless to call again.
void StartApplication();

// Times each window that `open` makes from its making to its first frame:
// built, shown, laid out and painted. Its destruction is not timed.
void TimeToFirstFrame(benchmark::State& bench, const std::function<std::unique_ptr<QWidget>()>& open);

} // namespace pebble

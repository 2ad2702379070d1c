#pragma once

#include <array>
#include <csignal>

#include <QObject>

class QSocketNotifier;

namespace pebble {

// SIGTERM, SIGINT and SIGHUP, delivered as a Qt signal from the event loop
// (nested loops included), so that the program can shut down in order. The
// handler itself only writes the signal's number into a pipe. One instance at
// a time; the previous handlers come back when it goes.
class TerminationSignals final : public QObject {
    Q_OBJECT

public:
    TerminationSignals();
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

signals:
    void Received(int signalNumber);

private:
    void ReadPipe();

    static constexpr std::array<int, 3> handledSignals { SIGTERM, SIGINT, SIGHUP };

    std::array<int, 2> pipe_ { -1, -1 };
    QSocketNotifier* notifier_ = nullptr;
    std::array<struct sigaction, handledSignals.size()> previousActions_ {};
};

} // namespace pebble

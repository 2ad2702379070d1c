/*
 * Turns SIGTERM, SIGINT and SIGHUP into a Qt signal. The handler writes one byte per signal into a
 * non-blocking pipe, a QSocketNotifier on the read end wakes the event loop, and ReadPipe emits
 * Received for each byte. The write end sits in a global atomic because a signal handler cannot
 * reach the instance.
 */
#include "app/shell/TerminationSignals.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>

namespace pebble {

namespace {

// Read by the signal handler, which may interrupt its writing anywhere.
std::atomic<int> signalPipeWriteEnd { -1 };
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only touch lock-free atomics");

void WriteSignalNumber(int signalNumber)
{
    // The handler's write may change errno, and the code it interrupted may be in the middle of
    // reading errno.
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    // The pipe is non-blocking, so when it is full the byte is dropped rather than the handler
    // hanging.
    [[maybe_unused]] const ssize_t written = write(signalPipeWriteEnd.load(), &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals()
{
    // O_NONBLOCK on the read end lets ReadPipe drain it without blocking.
    if (pipe2(pipe_.data(), O_CLOEXEC | O_NONBLOCK) != 0)
        return; // no descriptors left: the signals keep their default, ending the program
    signalPipeWriteEnd = pipe_[1];
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::ReadPipe);

    struct sigaction action {};
    action.sa_handler = WriteSignalNumber;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by these signals resume rather than fail with
    // EINTR.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < handledSignals.size(); ++i)
        sigaction(handledSignals[i], &action, &previousActions_[i]);
}

TerminationSignals::~TerminationSignals()
{
    if (notifier_ == nullptr)
        return;
    for (std::size_t i = 0; i < handledSignals.size(); ++i)
        sigaction(handledSignals[i], &previousActions_[i], nullptr);
    signalPipeWriteEnd = -1;
    close(pipe_[0]);
    close(pipe_[1]);
}

void TerminationSignals::ReadPipe()
{
    unsigned char byte = 0;
    // The loop stops at the first read that returns no byte, which is EAGAIN once the pipe is
    // empty, so one wake-up handles several signals.
    while (read(pipe_[0], &byte, 1) == 1)
        emit Received(byte);
}

} // namespace pebble

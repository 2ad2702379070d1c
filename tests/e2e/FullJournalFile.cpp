// Writes the benchmarks' full Appointments.txt, 32767 appointments, to
// standard output, for the tests that take the whole table through a command.
#include <cstdio>

#include "FullJournal.h"

int main()
{
    const std::string& bytes = pebble::Journal().bytes;
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() ? 0 : 1;
}

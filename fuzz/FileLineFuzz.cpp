// One line of Appointments.txt, as a load hands it to the line reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Require.h"
#include "core/common/Error.h"
#include "core/state/JournalState.h"
#include "core/store/AppointmentFileLine.h"

using namespace pebble;

namespace {

// The record the general reader makes of the line, or nothing when it raises.
bool ReadAny(JournalState& state, std::string_view line)
{
    try {
        AppendAnyFileLine(state, line);
        return true;
    } catch (const Error& error) {
        Require(error.Kind() == ErrorNumber::InvalidArgument || error.Kind() == ErrorNumber::TypeMismatch
                || error.Kind() == ErrorNumber::Overflow,
            "the line reader raises only 5, 13 or 6");
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // A load splits its file at line feeds, so no line holds one.
    if (input.find('\n') != std::string_view::npos)
        return -1;

    JournalState quick;
    const bool quickRead = AppendWrittenFileLine(quick, input);
    JournalState general;
    const bool generalRead = ReadAny(general, input);
    Require(!quickRead || generalRead, "a line the quick reader takes is one the general reader takes");
    if (!generalRead)
        return 0;
    Require(general.AppointmentCount == 1, "a line read is one record");
    const Appointment& record = general.AppointmentTable[0];
    if (quickRead)
        Require(quick.AppointmentTable[0] == record, "the quick and the general reader make the same record");

    // What a save writes of the record reads back as the same record, and is
    // written again byte for byte.
    std::string written;
    Require(!AppendAppointmentFileLine(written, record), "a record read from a line can be written");
    Require(written.ends_with("\r\n"), "a written line ends in CR LF");
    const std::string_view line = std::string_view(written).substr(0, written.size() - 2);
    JournalState again;
    Require(AppendWrittenFileLine(again, line), "a written line has the written form");
    Require(again.AppointmentTable[0] == record, "a written line reads back as its record");
    std::string rewritten;
    static_cast<void>(AppendAppointmentFileLine(rewritten, again.AppointmentTable[0]));
    Require(rewritten == written, "a written line is written again unchanged");
    return 0;
}

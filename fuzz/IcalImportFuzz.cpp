// An iCalendar file as --import-ics reads it: parsed, then its events made
// into appointments, whose texts must all be storable as they are.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Require.h"
#include "core/common/Date.h"
#include "core/ical/IcalImport.h"
#include "core/ical/IcalParser.h"
#include "core/store/StorableText.h"

using namespace pebble;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Date today = *Date::FromParts(2026, 12, 17);
    const ParsedIcal parsed = ParseIcal(std::string(reinterpret_cast<const char*>(data), size));
    if (parsed.error) {
        Require(parsed.calendars.empty() || parsed.error->rfind("line ", 0) == 0, "a parse error names its line");
        return 0;
    }
    const ImportedEvents imported = ImportEvents(parsed, today);
    for (const Appointment& appointment : imported.appointments) {
        Require(!FirstUnstorableCharacter(appointment.Description), "an imported description is storable");
        Require(!FirstUnstorableCharacter(appointment.Place), "an imported place is storable");
    }
    return 0;
}

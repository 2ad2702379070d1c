// The date and the time readers, on the same text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "Require.h"
#include "core/common/Date.h"
#include "core/common/DateReader.h"
#include "core/common/DateText.h"
#include "core/common/TimeReader.h"

using namespace pebble;

// Any text both readers accept must read back from the text written of what they made.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // A date read has no time part, and both its dd/mm/yyyy text and its long text read back as
    // the same date.
    if (const std::optional<Date> date = TryReadDate(text)) {
        Require(date->Hour() == 0 && date->Minute() == 0 && date->Second() == 0, "a date read is a midnight");
        Require(TryReadDate(DayMonthYearText(*date)) == date, "a date's dd/mm/yyyy text reads back as that date");
        Require(TryReadDate(LongDateText(*date)) == date, "a date's long text reads back as that date");
    }

    if (const std::optional<TimeOfDay> time = TryReadTime(text)) {
        Require(time->hour >= 0 && time->hour <= 23 && time->minute >= 0 && time->minute <= 59 && time->second >= 0
                && time->second <= 59,
            "a time read lies within the day");
        // Holds "hh:mm:ss" and its terminator, since the check above keeps every field within two
        // digits.
        char written[16];
        std::snprintf(written, sizeof written, "%02d:%02d:%02d", time->hour, time->minute, time->second);
        Require(TryReadTime(written) == time, "a time's hh:mm:ss text reads back as that time");
    }
    return 0;
}

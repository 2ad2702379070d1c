/*
 * Turns dialog option indices into frequencies, steps a series from one member to the next, and
 * reads the repeat-until text with the shared date reader.
 */
#include "core/editing/Recurrence.h"

#include "core/common/DateReader.h"

namespace pebble {

std::optional<Frequency> FrequencyFromOption(int index)
{
    // The bounds are the enum's first and last values, so the enum must keep the dialog's option
    // order.
    if (index < static_cast<int>(Frequency::OnceADay) || index > static_cast<int>(Frequency::OnceAYear))
        return std::nullopt;
    return static_cast<Frequency>(index);
}

Date NextMemberDate(Date member, Frequency frequency)
{
    switch (frequency) {
    case Frequency::OnceAWeek:
        return member.AddDays(7);
    case Frequency::OnceAFortnight:
        return member.AddDays(14);
    case Frequency::OnceAMonth:
        return member.AddMonths(1);
    case Frequency::OnceAYear:
        return member.AddYears(1);
    // Daily leaves the switch and takes the shared one-day step at the end. Any value outside the
    // enum takes that step too.
    case Frequency::OnceADay:
        break;
    }
    return member.AddDays(1);
}

std::optional<Date> ReadRepeatUntilDate(std::string_view text) { return TryReadDate(text); }

} // namespace pebble

#pragma once

#include <optional>
#include <string_view>

#include "core/common/Date.h"

namespace pebble {

// How often a series repeats, in the order of the recurrence dialog's options.
enum class Frequency { OnceADay, OnceAWeek, OnceAFortnight, OnceAMonth, OnceAYear };

// The frequency of option `index` (0 to 4); nothing for no selection (-1) or
// an index without an option.
std::optional<Frequency> FrequencyFromOption(int index);

// The date of the member that follows `member`, at the same time of day.
// A month or year step keeps the day of the month, or takes the target
// month's last day where that month is shorter.
Date NextMemberDate(Date member, Frequency frequency);

// The repeat-until date the text names, at midnight, or nothing when the text
// names no date. The recurrence dialog's OK accepts exactly the texts this
// reads, and creation reads them to the same day.
std::optional<Date> ReadRepeatUntilDate(std::string_view text);

} // namespace pebble

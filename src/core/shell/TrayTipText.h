#pragma once

#include <cstddef>
#include <string>

#include "core/common/Date.h"
#include "core/state/JournalState.h"

namespace pebble {

// The longest description the tip shows; a longer one ends in "...".
inline constexpr std::size_t TrayTipDescriptionLimit = 40;

// The tray icon's tip: "pebbleJOURNAL", then on a second line what comes
// next today, "Next: 10:00 Dentist, in 25 minutes", or "Nothing more today".
// What comes next is the earliest of today's appointments whose start
// minute has not passed; others at the same minute are counted after it.
std::string TrayTipText(const JournalState& state, Date now);

} // namespace pebble

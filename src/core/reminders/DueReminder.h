#pragma once

#include <string>

#include "core/common/Date.h"

namespace pebble {

// One reminder to show, taken from its appointment when its minute came:
// what it shows does not depend on the table any more.
struct DueReminder {
    Date minute; // the clock minute it belongs to, seconds 0
    Date day;    // midnight of its appointment's day
    std::string title;
    std::string text;

    bool operator==(const DueReminder&) const = default;
};

} // namespace pebble

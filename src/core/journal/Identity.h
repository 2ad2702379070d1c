#pragma once

#include <functional>
#include <string>

namespace pebble {

// Makes the identities of appointments and series: each new one differs from
// every other, here and on any server a calendar is shared with.
using IdentitySource = std::function<std::string()>;

// 32 random hex digits and "@pebblejournal", in the manner of an iCalendar UID.
std::string RandomIdentity();

} // namespace pebble

#pragma once

#include <optional>
#include <string_view>

namespace pebble {

// The IANA zone a Windows time zone name stands for ("Eastern Standard
// Time" gives "America/New_York"), as the Unicode CLDR maps it; nothing for
// a name it does not know.
std::optional<std::string_view> IanaZoneOfWindowsName(std::string_view name);

} // namespace pebble

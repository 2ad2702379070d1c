#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pebble {

// A balloon shows at most this many characters of its title and its text.
inline constexpr std::size_t BalloonTitleLimit = 63;
inline constexpr std::size_t BalloonTextLimit = 255;

// The first `limit` characters of a UTF-8 text; a character is never split.
std::string CutToCharacters(std::string_view text, std::size_t limit);

// A balloon's text as a desktop notification body. Line ends become a bare
// LF. A server that reads the body as markup would swallow "<cake>" and
// stumble on "&", so for such a server "&", "<" and ">" are escaped and the
// text is shown exactly as typed.
std::string NotificationBody(std::string_view text, bool serverReadsMarkup);

} // namespace pebble

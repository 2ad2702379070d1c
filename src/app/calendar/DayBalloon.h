#pragma once

#include <string_view>

class QWidget;

namespace pebble {

// A day's appointments in a balloon at the day's button: the title in bold
// beside an information icon, the text under it, line by line as given, a
// line wider than half the screen wrapped. It lies wholly on the screen, and
// goes by itself after a while, or when the pointer leaves the button.
void ShowDayBalloon(QWidget& day, std::string_view title, std::string_view text);

// Whether a day's balloon is on the screen.
bool DayBalloonShowing();

// Takes the balloon away: Qt lets a tooltip fade for a moment, but it no
// longer counts as showing.
void HideDayBalloon();

} // namespace pebble

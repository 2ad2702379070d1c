#pragma once

#include <string>
#include <string_view>

namespace pebble {

// UTF-8 text as the find window compares it: letters in lower case and
// without their accents ("Café" and "CAFE" both give "cafe"), the ligatures
// and sharp s spelt out ("Œuvre" gives "oeuvre", "Straße" "strasse"), and
// combining marks dropped, so that a typed "e" and a composed "é" meet.
// Covers every letter the appointments file can hold; other characters stay
// as they are, as do bytes that are not well-formed UTF-8.
std::string FoldForSearch(std::string_view text);

// The same, appended to `out`.
void AppendFoldedForSearch(std::string& out, std::string_view text);

} // namespace pebble

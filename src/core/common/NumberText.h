#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pebble {

// Booleans are 16-bit integers, as stored and compared throughout the program.
using Boolean = std::int16_t;
inline constexpr Boolean True = -1;
inline constexpr Boolean False = 0;

// Decimal digits after one blank, or after "-" when negative: 3 gives " 3".
std::string NumberText(std::int64_t value);

// "True" for any non-zero value, "False" for 0.
std::string_view BoolText(std::int64_t value);

// The number a text begins with after leading blanks (sign, digits, an
// optional point and decimals), 0 when it begins with none: "2024x" gives 2024.
double NumericValue(std::string_view text);

// Rounds to the nearest integer, halves to the even neighbour, and raises
// the overflow error (6) when the result does not fit the target.
std::int16_t ToInt16(double value);
std::int32_t ToInt32(double value);

} // namespace pebble

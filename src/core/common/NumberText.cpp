/*
 * Converts between numbers and the program's texts, with no shared state. NumberText and BoolText
 * format values. NumericValue reads the number a text begins with, without depending on the
 * locale. ToInt16 and ToInt32 both round through RoundInto, which raises the overflow error when
 * the rounded value falls outside the target type.
 */
#include "core/common/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/common/Error.h"
#include "core/common/TextScan.h"

namespace pebble {

namespace {

template <typename Integer>
Integer RoundInto(double value)
{
    // nearbyint rounds halves to even under the default rounding mode.
    const double rounded = std::nearbyint(value);
    // The test is written negated so that a NaN, for which every comparison is false, also raises
    // Overflow instead of reaching the cast. For example, 32767.4 rounds to 32767 and fits an
    // int16, but 32767.6 rounds to 32768 and raises.
    if (!(rounded >= static_cast<double>(std::numeric_limits<Integer>::min())
            && rounded <= static_cast<double>(std::numeric_limits<Integer>::max())))
        throw Error(ErrorNumber::Overflow);
    return static_cast<Integer>(rounded);
}

} // namespace

std::string NumberText(std::int64_t value)
{
    // The sign always takes exactly one character: a blank for zero and positive values, so 0
    // gives " 0" and -12 gives "-12".
    std::string out(value < 0 ? "-" : " ");
    // Through the unsigned magnitude, so the most negative value is safe too.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    // The largest uint64 has 20 decimal digits, so the magnitude always fits this buffer.
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, magnitude);
    out.append(digits, end);
    return out;
}

std::string_view BoolText(std::int64_t value) { return value != 0 ? "True" : "False"; }

double NumericValue(std::string_view text)
{
    SkipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // length counts only what from_chars should read. A point counts only with a digit on at least
    // one side, so "5." reads 5 and ".5" reads 0.5, while "." or "-" alone give 0. A text such as
    // "1e5" stops at the "e" and reads 1.
    std::size_t length = 0;
    while (length < text.size() && IsDigit(text[length]))
        ++length;
    const std::size_t wholeDigits = length;
    if (length < text.size() && text[length] == '.') {
        std::size_t fractionEnd = length + 1;
        while (fractionEnd < text.size() && IsDigit(text[fractionEnd]))
            ++fractionEnd;
        if (wholeDigits > 0 || fractionEnd > length + 1)
            length = fractionEnd;
    }
    if (length == 0)
        return 0.0;
    // from_chars is locale-independent: a comma locale cannot change the point.
    double value = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + length, value, std::chars_format::fixed);
    if (ec == std::errc::result_out_of_range) {
        // Too large, or so small that it rounds to nothing.
        const bool hasWholePart = text.substr(0, wholeDigits).find_first_not_of('0') != std::string_view::npos;
        // A non-zero digit before the point means the value was too large; zeros alone there mean
        // it was too small. The sign is applied afterwards, so a very long "-999…" gives negative
        // infinity.
        value = hasWholePart ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

std::int16_t ToInt16(double value) { return RoundInto<std::int16_t>(value); }

std::int32_t ToInt32(double value) { return RoundInto<std::int32_t>(value); }

} // namespace pebble

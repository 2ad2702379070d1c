#pragma once

#include <cstddef>
#include <string_view>

// Small scanning helpers shared by the readers. They stay hand-written
// because the readers run for every line of the data file at start-up.
namespace pebble {

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i]))
            return false;
    }
    return true;
}

// Reads between minDigits and maxDigits decimal digits from the front of
// text into value and consumes them; false (text untouched) when there are
// fewer than minDigits or a further digit follows maxDigits.
constexpr bool TakeDigits(std::string_view& text, std::size_t minDigits, std::size_t maxDigits, int& value)
{
    std::size_t n = 0;
    int v = 0;
    while (n < text.size() && IsDigit(text[n])) {
        if (n == maxDigits)
            return false;
        v = v * 10 + (text[n] - '0');
        ++n;
    }
    if (n < minDigits)
        return false;
    value = v;
    text.remove_prefix(n);
    return true;
}

// The value of the `count` characters from `at`, or -1 unless all of them are
// digits. For forms with fixed places, read without scanning.
constexpr int FixedDigits(std::string_view text, std::size_t at, std::size_t count)
{
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (!IsDigit(text[i]))
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

constexpr bool TakeChar(std::string_view& text, char c)
{
    if (text.empty() || text.front() != c)
        return false;
    text.remove_prefix(1);
    return true;
}

constexpr std::size_t SkipBlanks(std::string_view& text)
{
    std::size_t n = 0;
    while (n < text.size() && IsBlank(text[n]))
        ++n;
    text.remove_prefix(n);
    return n;
}

} // namespace pebble

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pebble {

// FNV-1a, 64 bits: the same on every build and in every run, unlike
// std::hash, for names and marks that outlive one run of the program.
std::uint64_t StableHash(std::string_view bytes);

// The hash in 16 lower-case hex digits.
std::string StableHashText(std::uint64_t hash);

} // namespace pebble

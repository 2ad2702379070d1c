/*
 * Computes a 64-bit FNV-1a hash over raw bytes, and writes any hash as exactly 16 hexadecimal
 * digits, most significant first.
 */
#include "core/common/StableHash.h"

namespace pebble {

std::uint64_t StableHash(std::string_view bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325U;
    for (const char c : bytes) {
        // Each byte is taken as unsigned, so bytes above 0x7F hash the same whether char is signed
        // or not.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3U;
    }
    return hash;
}

std::string StableHashText(std::uint64_t hash)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    // Sixteen nibbles from bit 60 down to bit 0 keep leading zeros: 0x1F gives "000000000000001f".
    for (int shift = 60; shift >= 0; shift -= 4)
        text += digits[(hash >> shift) & 0xF];
    return text;
}

} // namespace pebble

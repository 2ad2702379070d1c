#include "core/journal/Identity.h"

#include <random>

#include "core/common/StableHash.h"

namespace pebble {

std::string RandomIdentity()
{
    // Seeded once from the system's entropy; 128 bits make a clash with any
    // other identity, made here or elsewhere, beyond reach.
    static std::mt19937_64 random(std::random_device {}() ^ (std::uint64_t { std::random_device {}() } << 32));
    return StableHashText(random()) + StableHashText(random()) + "@pebblejournal";
}

} // namespace pebble

#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/sync/SyncDecision.h"

namespace pebble::testing {

// A model's items, by identity, as the engine is handed them.
inline std::vector<LocalItem> LocalListing(const std::map<std::string, std::string>& items)
{
    std::vector<LocalItem> listing;
    for (const auto& [identity, content] : items)
        listing.push_back({ identity, content });
    return listing;
}

} // namespace pebble::testing

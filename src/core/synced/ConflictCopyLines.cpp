#include "core/synced/ConflictCopyLines.h"

#include <unordered_map>

#include "core/store/TextLines.h"

namespace pebble {

std::size_t AppointmentsOnlyInCopy(std::string_view copy, std::string_view file)
{
    // Each line of the file makes up for one equal line of the copy.
    std::unordered_map<std::string_view, std::size_t> inFile;
    for (TextLines lines(file); !lines.AtEnd();)
        ++inFile[lines.Next()];
    std::size_t onlyInCopy = 0;
    for (TextLines lines(copy); !lines.AtEnd();) {
        const std::string_view line = lines.Next();
        if (line.empty())
            continue;
        const auto match = inFile.find(line);
        if (match != inFile.end() && match->second > 0)
            --match->second;
        else
            ++onlyInCopy;
    }
    return onlyInCopy;
}

} // namespace pebble

#pragma once

#include <cstdint>
#include <string_view>

#include "core/common/Notifier.h"

namespace pebble {

// The notification area as the owner window uses it: the program's icon with
// its tip, and the balloons shown from it.
class TrayArea : public Notifier {
public:
    // 1 when the icon was added; anything else means it was not.
    virtual std::int32_t AddTrayIcon() = 0;
    // Harmless when the icon is not there.
    virtual void RemoveTrayIcon() = 0;
    // The icon's tip, of one or more lines.
    virtual void SetTip(std::string_view tip) = 0;
};

} // namespace pebble

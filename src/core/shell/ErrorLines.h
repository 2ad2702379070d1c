#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/common/MessageBoxes.h"

namespace pebble {

// The store's error boxes, as lines for a command's error output: each box's
// two lines joined by a blank.
class ErrorLines final : public MessageBoxes {
public:
    MessageAnswer Show(std::string_view text, std::string_view, MessageButtons, MessageIcon) override
    {
        const std::size_t lineEnd = text.find("\r\n");
        lines.push_back(lineEnd == std::string_view::npos
                ? std::string(text)
                : std::string(text.substr(0, lineEnd)) + " " + std::string(text.substr(lineEnd + 2)));
        return MessageAnswer::Ok;
    }

    std::vector<std::string> lines;
};

} // namespace pebble

#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/common/MessageBoxes.h"
#include "core/common/Notifier.h"

namespace pebble::testing {

struct ShownBox {
    std::string text;
    std::string title;
    MessageButtons buttons;
    MessageIcon icon;
};

// Records every box and answers it: with the queued answers first, then with
// OK (or Yes for a Yes/No box). onShow runs inside the box, as a nested
// event loop would, so a test can change the state while a box is open.
class RecordingMessageBoxes : public MessageBoxes {
public:
    MessageAnswer Show(std::string_view text, std::string_view title, MessageButtons buttons, MessageIcon icon) override;

    std::vector<ShownBox> shown;
    std::deque<MessageAnswer> answers;
    std::function<void()> onShow;
};

struct ShownBalloon {
    int iconKind;
    std::string title;
    std::string text;
    // Shown as a reminder, which stays on screen; `day` is its appointment's.
    bool reminder = false;
    std::optional<Date> day = std::nullopt;
};

class RecordingNotifier : public Notifier {
public:
    void ShowBalloon(int iconKind, std::string_view title, std::string_view text) override
    {
        shown.push_back({ iconKind, std::string(title), std::string(text) });
    }

    void ShowReminder(std::string_view title, std::string_view text, std::optional<Date> day) override
    {
        shown.push_back({ BalloonInfoIcon, std::string(title), std::string(text), true, day });
    }

    std::vector<ShownBalloon> shown;
};

} // namespace pebble::testing

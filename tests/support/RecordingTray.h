#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/shell/TrayArea.h"
#include "support/RecordingMessageBoxes.h"

namespace pebble::testing {

// A tray that records what is asked of it, in one log with whatever else a
// test writes there, so that the order of steps can be checked.
class RecordingTray final : public TrayArea {
public:
    RecordingTray(std::vector<std::string>& log, std::int32_t addResult)
        : log_(log)
        , addResult_(addResult)
    {
    }

    std::int32_t AddTrayIcon() override
    {
        log_.push_back("AddTrayIcon");
        return addResult_;
    }

    void RemoveTrayIcon() override { log_.push_back("RemoveTrayIcon"); }
    void SetTip(std::string_view shown) override { tip = shown; }

    void ShowBalloon(int iconKind, std::string_view title, std::string_view text) override
    {
        log_.push_back("ShowBalloon");
        balloons.push_back({ iconKind, std::string(title), std::string(text) });
    }

    std::vector<ShownBalloon> balloons;
    std::string tip;

private:
    std::vector<std::string>& log_;
    std::int32_t addResult_;
};

} // namespace pebble::testing

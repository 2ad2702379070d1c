#pragma once

#include <vector>

#include "core/common/MessageBoxes.h"

class QMessageBox;

namespace pebble {

// Message boxes as modal QMessageBoxes. The text is shown as plain text, so a
// description such as "Tea & <cake>" reads exactly as typed.
class QtMessageBoxes final : public MessageBoxes {
public:
    MessageAnswer Show(std::string_view text, std::string_view title, MessageButtons buttons, MessageIcon icon) override;

    // When the program ends, no box may hold it up: every later box is
    // answered at once without being shown, with OK or, where it asks Yes or
    // No, with the cautious No.
    void StopShowing();
    // StopShowing, and the open boxes are closed with those answers.
    void Dismiss();

private:
    std::vector<QMessageBox*> openBoxes_;
    bool stoppedShowing_ = false;
};

} // namespace pebble

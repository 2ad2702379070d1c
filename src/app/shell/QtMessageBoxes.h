#pragma once

#include <functional>
#include <iostream>
#include <vector>

#include "core/common/MessageBoxes.h"

class QMessageBox;

namespace pebble {

// Message boxes as modal QMessageBoxes. The text is shown as plain text, so a
// description such as "Tea & <cake>" reads exactly as typed.
class QtMessageBoxes final : public MessageBoxes {
public:
    // `unattendedOutput` receives the boxes that are no longer shown.
    explicit QtMessageBoxes(std::ostream& unattendedOutput = std::cerr);

    MessageAnswer Show(std::string_view text, std::string_view title, MessageButtons buttons, MessageIcon icon) override;

    // When the program ends, no box may hold it up: every later box is
    // answered at once without being shown, with OK or, where it asks Yes or
    // No, with the cautious No. What a box with OK alone says (a file
    // routine's error, above all) is written to the unattended output as one
    // line instead, so that it is not lost.
    void StopShowing();
    // StopShowing, and the open boxes are closed with those answers.
    void Dismiss();
    // Runs `work` with boxes treated as after StopShowing, and shows them
    // again afterwards unless StopShowing had been called before.
    void RunUnattended(const std::function<void()>& work);

private:
    std::ostream& unattendedOutput_;
    std::vector<QMessageBox*> openBoxes_;
    bool stoppedShowing_ = false;
};

} // namespace pebble

/*
 * Records each box, runs the test's hook, then answers from the queue before falling back to Yes
 * or OK.
 */
#include "support/RecordingMessageBoxes.h"

namespace pebble::testing {

MessageAnswer RecordingMessageBoxes::Show(std::string_view text, std::string_view title, MessageButtons buttons, MessageIcon icon)
{
    // Logged first, so onShow already sees this box.
    shown.push_back({ std::string(text), std::string(title), buttons, icon });
    if (onShow)
        onShow();
    if (!answers.empty()) {
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
}

} // namespace pebble::testing

#pragma once

#include <optional>

#include "app/dialogs/ToolDialog.h"
#include "core/journal/SeriesScope.h"

class QLabel;
class QPushButton;

namespace pebble {

// What a change or a deletion of one appointment of a series takes: "Only
// this appointment", "This and the following ones", "The whole series", or
// Cancel. Each answer is a button with a letter of its own, the first one
// the default; a screen reader hears the question with the window.
class SeriesQuestion final : public ToolDialog {
    Q_OBJECT

public:
    enum class Purpose { Change, Delete };

    SeriesQuestion(Purpose purpose, QWidget* parent = nullptr);

    // Shown modally; nothing when the user cancelled.
    std::optional<SeriesScope> Ask();

private:
    void Answer(SeriesScope scope);

    QLabel* QuestionLbl = nullptr;
    QPushButton* OnlyThisButt = nullptr;
    QPushButton* FollowingButt = nullptr;
    QPushButton* WholeSeriesButt = nullptr;
    QPushButton* CancelButt = nullptr;
    std::optional<SeriesScope> answer_;
};

} // namespace pebble

/*
 * Each test schedules a zero-delay timer with WithOpenBox and then calls QtMessageBoxes::Show,
 * which blocks in the box's modal event loop. The timer fires inside that loop, so the lambda can
 * inspect the real QMessageBox and answer it by clicking or rejecting. The first tests check
 * title, text, icon and buttons, and which MessageAnswer each button gives. The last two check
 * what happens after Dismiss or StopShowing, or while RunUnattended runs: Show opens nothing, an
 * OK message is written to the output stream with CRLF turned into " - ", and a yes/no question is
 * answered No without output.
 */
#include "app/shell/QtMessageBoxes.h"

#include <functional>
#include <ostream>
#include <sstream>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace pebble {
namespace {

// Runs `inside` with the box that is open once the event loop runs; the box
// must be closed by then or by `inside`, or the test would wait forever.
void WithOpenBox(const std::function<void(QMessageBox&)>& inside)
{
    // The lambda runs only once an event loop spins, here the modal loop of the Show call made
    // after WithOpenBox returns, so WithOpenBox must come first and each call serves one box.
    QTimer::singleShot(0, [inside] {
        // activeModalWidget is the topmost modal window, so with nested boxes the lambda gets the
        // newest one.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // ASSERT_NE returns only from this lambda, so a missing box fails the test without closing
        // anything.
        ASSERT_NE(box, nullptr);
        inside(*box);
        // A box still open after `inside` is ended with done, so Show returns and the test fails
        // instead of hanging.
        if (box->isVisible()) {
            ADD_FAILURE() << "the box was left open";
            box->done(QMessageBox::Ok);
        }
    });
}

TEST(QtMessageBoxes, ShowsTheTextAsTypedAndAnswersOk)
{
    QtMessageBoxes boxes;
    WithOpenBox([](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("15 Minute Reminder"));
        // Show was given "\r\n" and the box holds "\n"; with plain text the "&" and "<cake>"
        // appear as typed instead of being read as rich-text markup.
        EXPECT_EQ(box.text(), QStringLiteral("Tea & <cake>\nsecond line"));
        EXPECT_EQ(box.textFormat(), Qt::PlainText);
        EXPECT_EQ(box.icon(), QMessageBox::Information);
        EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
        EXPECT_TRUE(box.isModal());
        box.button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(boxes.Show("Tea & <cake>\r\nsecond line", "15 Minute Reminder", MessageButtons::Ok, MessageIcon::Information),
        MessageAnswer::Ok);
}

struct YesNoCase {
    QMessageBox::StandardButton pressed;
    MessageAnswer expected;
};

std::ostream& operator<<(std::ostream& out, const YesNoCase& c)
{
    return out << (c.expected == MessageAnswer::Yes ? "Yes" : "No");
}

class QtMessageBoxesYesNoTest : public ::testing::TestWithParam<YesNoCase> { };

TEST_P(QtMessageBoxesYesNoTest, ReturnsTheButtonPressed)
{
    QtMessageBoxes boxes;
    WithOpenBox([](QMessageBox& box) {
        EXPECT_EQ(box.standardButtons(), QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box.icon(), QMessageBox::Warning);
        // GetParam is static in GoogleTest, so the capture-less lambda can still read this case's
        // button.
        box.button(GetParam().pressed)->click();
    });
    EXPECT_EQ(boxes.Show("Delete it?", "pebbleJOURNAL", MessageButtons::YesNo, MessageIcon::Warning), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Buttons, QtMessageBoxesYesNoTest,
    ::testing::Values(YesNoCase { QMessageBox::Yes, MessageAnswer::Yes }, YesNoCase { QMessageBox::No, MessageAnswer::No }));

struct SnoozeCase {
    const char* pressed; // a button's text without its mnemonic, or "Escape"
    MessageAnswer expected;
};

std::ostream& operator<<(std::ostream& out, const SnoozeCase& c)
{
    return out << c.pressed;
}

class QtMessageBoxesSnoozeTest : public ::testing::TestWithParam<SnoozeCase> { };

// A reminder box keeps its title and text and offers the snoozes beside OK,
// which stays the default; Escape is OK too.
TEST_P(QtMessageBoxesSnoozeTest, ReminderBoxOffersTheSnoozesBesideOk)
{
    QtMessageBoxes boxes;
    WithOpenBox([](QMessageBox& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("5 Minute Reminder"));
        EXPECT_EQ(box.text(), QStringLiteral("Dentist @ High Street (11:00)"));
        // Captions are compared with "&" removed and sorted, so neither mnemonic markers nor the
        // order of the buttons on screen matter.
        QStringList captions;
        for (const QAbstractButton* button : box.buttons())
            captions << button->text().remove('&');
        captions.sort();
        EXPECT_EQ(captions, (QStringList { "OK", "Snooze 15 minutes", "Snooze 5 minutes" }));
        // defaultButton returns a QPushButton and button a QAbstractButton; the cast lets the two
        // pointers be compared.
        EXPECT_EQ(box.defaultButton(), static_cast<QPushButton*>(box.button(QMessageBox::Ok)));
        // Rejecting the box is what Escape does; the case list expects MessageAnswer::Ok for it.
        if (QString::fromLatin1(GetParam().pressed) == QStringLiteral("Escape")) {
            box.reject();
            return;
        }
        // Clicks the first button whose caption without "&" equals the case's text; with no match
        // the box stays open and WithOpenBox records the failure.
        for (QAbstractButton* button : box.buttons()) {
            if (button->text().remove('&') == QString::fromLatin1(GetParam().pressed))
                return button->click();
        }
    });
    EXPECT_EQ(boxes.Show("Dentist @ High Street (11:00)", "5 Minute Reminder", MessageButtons::OkOrSnooze,
                  MessageIcon::Information),
        GetParam().expected);
}

// The last argument names each case after its caption with spaces removed, e.g. "Snooze 5 minutes"
// becomes Snooze5minutes, as GoogleTest allows no spaces in test names.
INSTANTIATE_TEST_SUITE_P(Buttons, QtMessageBoxesSnoozeTest,
    ::testing::Values(SnoozeCase { "OK", MessageAnswer::Ok }, SnoozeCase { "Snooze 5 minutes", MessageAnswer::SnoozeFiveMinutes },
        SnoozeCase { "Snooze 15 minutes", MessageAnswer::SnoozeFifteenMinutes }, SnoozeCase { "Escape", MessageAnswer::Ok }),
    [](const ::testing::TestParamInfo<SnoozeCase>& info) {
        QString name = QString::fromLatin1(info.param.pressed);
        return name.remove(' ').toStdString();
    });

// Should a box open after all, the watchdog closes it so that the test ends.
class NoBoxWatchdog {
public:
    NoBoxWatchdog()
    {
        // If a box opens, its modal loop fires this timer after 2000 ms; the failure is recorded
        // and the box closed so Show returns.
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, [] {
            ADD_FAILURE() << "a box was shown";
            QApplication::activeModalWidget()->close();
        });
        timer_.start(2000);
    }

private:
    // Owned by the watchdog, so once the watchdog goes out of scope the timer can no longer fire
    // and a box expected later in the same test is left alone.
    QTimer timer_;
};

TEST(QtMessageBoxes, DismissClosesTheOpenBoxesAndWritesLaterMessagesToTheOutput)
{
    std::ostringstream output;
    QtMessageBoxes boxes(output);
    // Starts as Yes, so finding No afterwards proves the inner Show returned.
    MessageAnswer inner = MessageAnswer::Yes;
    // A reminder box is open, a question box opens above it, and then the program is told to end.
    WithOpenBox([&](QMessageBox&) {
        // Scheduled from inside the reminder box, this runs in the question box's own loop;
        // Dismiss there ends both, the question answering No and the reminder Ok.
        WithOpenBox([&](QMessageBox&) { boxes.Dismiss(); });
        inner = boxes.Show("Delete it?", "pebbleJOURNAL", MessageButtons::YesNo, MessageIcon::None);
    });
    EXPECT_EQ(boxes.Show("Tea (16:00)", "Reminder", MessageButtons::Ok, MessageIcon::Information), MessageAnswer::Ok);
    EXPECT_EQ(inner, MessageAnswer::No);
    EXPECT_EQ(output.str(), "");

    const NoBoxWatchdog watchdog;
    // From Dismiss on, a question opens no box and is answered No.
    EXPECT_EQ(boxes.Show("Again?", "pebbleJOURNAL", MessageButtons::YesNo, MessageIcon::None), MessageAnswer::No);
    EXPECT_EQ(boxes.Show("Error 70 saving data.\r\nPermission denied", "pebbleJournal", MessageButtons::Ok, MessageIcon::None),
        MessageAnswer::Ok);
    // Only the OK message is written, its CRLF turned into " - "; neither the boxes shown before
    // Dismiss nor the question left a line.
    EXPECT_EQ(output.str(), "Error 70 saving data. - Permission denied\n");
}

TEST(QtMessageBoxes, RunUnattendedShowsNoBoxWhileItRunsOnly)
{
    std::ostringstream output;
    QtMessageBoxes boxes(output);
    {
        const NoBoxWatchdog watchdog;
        boxes.RunUnattended([&] {
            EXPECT_EQ(boxes.Show("Error 76 saving options.\r\nPath not found", "pebbleJournal", MessageButtons::Ok,
                          MessageIcon::None),
                MessageAnswer::Ok);
        });
    }
    EXPECT_EQ(output.str(), "Error 76 saving options. - Path not found\n");

    // Once RunUnattended has returned, Show opens a box again and writes nothing.
    WithOpenBox([](QMessageBox& box) { box.button(QMessageBox::Ok)->click(); });
    boxes.Show("Tea (16:00)", "Reminder", MessageButtons::Ok, MessageIcon::Information);
    EXPECT_EQ(output.str(), "Error 76 saving options. - Path not found\n");

    // After StopShowing, RunUnattended does not bring the boxes back.
    boxes.StopShowing();
    boxes.RunUnattended([] { });
    const NoBoxWatchdog watchdog;
    boxes.Show("Tea (16:00)", "Reminder", MessageButtons::Ok, MessageIcon::Information);
    // A message without CRLF is written unchanged, followed by a newline.
    EXPECT_EQ(output.str(), "Error 76 saving options. - Path not found\nTea (16:00)\n");
}

} // namespace
} // namespace pebble

/*
 * Checks CreationMessage, which turns a CreationResult into the text shown after an add. A single
 * appointment made without trouble gives no text, while each refusal and each series gives a
 * message. For a full table the wording depends on how many rows were added: none, only the first,
 * or a stated count.
 */
#include <gtest/gtest.h>

#include "core/editing/CreationMessage.h"

namespace pebble {
namespace {

TEST(CreationMessage, TellsWhatWasNotMade)
{
    EXPECT_EQ(CreationMessage({ 1, CreationOutcome::Done }), std::nullopt);
    // rfind at position 0 tests only that the message begins with this prefix.
    EXPECT_EQ(CreationMessage({ 0, CreationOutcome::RepeatUntilUnreadable })->rfind("Invalid Recur Date: ", 0), 0u);
    const std::pair<int, const char*> full[] = {
        { 0, "The appointment table is full: it holds 32767 appointments. The appointment was not added." },
        { 1, "The appointment table is full: it holds 32767 appointments. Only the first appointment of the series "
             "was added." },
        { 12, "The appointment table is full: it holds 32767 appointments. Only the first 12 appointments of the "
              "series were added." },
    };
    for (const auto& [created, text] : full)
        EXPECT_EQ(CreationMessage({ created, CreationOutcome::TableFull }), text);
    // For these outcomes only a non-empty text is required, not any particular wording.
    for (const CreationOutcome outcome :
        { CreationOutcome::StartTimeUnreadable, CreationOutcome::DayNotStorable, CreationOutcome::NoFrequency }) {
        const std::optional<std::string> message = CreationMessage({ 0, outcome });
        ASSERT_TRUE(message);
        EXPECT_FALSE(message->empty());
    }
}

TEST(CreationMessage, ASeriesSaysHowManyItMade)
{
    EXPECT_EQ(CreationMessage({ 13, CreationOutcome::Done, true }), "13 appointments were added.");
    // A series of one gets its own wording instead of the counted form.
    EXPECT_EQ(CreationMessage({ 1, CreationOutcome::Done, true }),
        "1 appointment was added: the series ends on its first day.");
}

} // namespace
} // namespace pebble

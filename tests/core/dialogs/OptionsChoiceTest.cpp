/*
 * Checks the mapping between two stored journal settings and the options dialog's choice, in both
 * directions. ShownOptions turns StartOfWeek into a Sunday flag and MessageBoxReminders into a
 * three-state check box. StoreOptions writes a choice back and keeps the stored reminder value
 * while the box is still greyed.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "core/dialogs/OptionsChoice.h"

namespace pebble {
namespace {

struct ShownCase {
    std::int32_t startOfWeek;
    std::int16_t messageBoxReminders;
    OptionsChoice shown;
};

TEST(OptionsChoice, SundayOnlyForOneAndTheBoxGreyedForValuesItCannotShow)
{
    // Only StartOfWeek 1 sets the Sunday flag. Reminders 0 and 1 show as unticked and ticked, and
    // any other value tried, such as 2, -1 or 32767, greys the box.
    const ShownCase cases[] = {
        { 1, 0, { true, CheckValue::Unticked } },
        { 2, 1, { false, CheckValue::Ticked } },
        { 0, 2, { false, CheckValue::Greyed } },
        { 7, -1, { false, CheckValue::Greyed } },
        { -1, 32767, { false, CheckValue::Greyed } },
    };
    for (const ShownCase& c : cases) {
        JournalState state;
        state.StartOfWeek = c.startOfWeek;
        state.MessageBoxReminders = c.messageBoxReminders;
        EXPECT_EQ(ShownOptions(state), c.shown) << c.startOfWeek << ", " << c.messageBoxReminders;
    }
}

struct StoredCase {
    OptionsChoice choice;
    std::int32_t startOfWeek;
    std::int16_t messageBoxReminders;
};

TEST(OptionsChoice, StoresOneOrTwoAndTheBoxUnlessItIsStillGreyed)
{
    const StoredCase cases[] = {
        { { true, CheckValue::Unticked }, 1, 0 },
        { { false, CheckValue::Ticked }, 2, 1 },
        { { false, CheckValue::Greyed }, 2, 5 },
        { { true, CheckValue::Greyed }, 1, 5 },
    };
    for (const StoredCase& c : cases) {
        JournalState state;
        // Each case starts from 7 and 5, values the dialog cannot show, so the results reveal what
        // StoreOptions wrote. The week start becomes 1 or 2 from the flag, and reminders stay 5
        // whenever the box is greyed.
        state.StartOfWeek = 7;
        state.MessageBoxReminders = 5;
        StoreOptions(state, c.choice);
        EXPECT_EQ(state.StartOfWeek, c.startOfWeek);
        EXPECT_EQ(state.MessageBoxReminders, c.messageBoxReminders);
    }
}

} // namespace
} // namespace pebble

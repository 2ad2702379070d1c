/*
 * Checks the text a find result row shows for one appointment, and the sentence that counts
 * matches in the singular and the plural.
 */
#include <gtest/gtest.h>

#include "core/find/FindRowText.h"

namespace pebble {
namespace {

TEST(FindRowText, ShowsDayTimeDescriptionPlaceAndRemindersInTheirTimeOrder)
{
    Appointment record;
    // These flags turn on three reminders, and the row lists them by how long before the start
    // each one fires, not in flag order.
    record.Initialize("Dentist", "High Street", "09:30", "12/03/2024", True, False, False, True, True);
    EXPECT_EQ(FindRowText(record),
        "Tuesday, 12 March 2024, 09:30  Dentist @ High Street  (reminders: 1 hour before, 5 minutes before, at the "
        "start time)");

    // An empty place drops the "@" part and no reminders drops the bracket, so the row ends after
    // the description.
    record.Initialize("Call", "", "14:00", "01/04/2024", False, False, False, False, False);
    EXPECT_EQ(FindRowText(record), "Monday, 1 April 2024, 14:00  Call");
}

TEST(FindRowText, CountsMatchesInPlainWords)
{
    EXPECT_EQ(MatchCountText(0), "No appointments match");
    EXPECT_EQ(MatchCountText(1), "1 appointment matches");
    EXPECT_EQ(MatchCountText(32767), "32767 appointments match");
}

} // namespace
} // namespace pebble

/*
 * Checks the appointment search. FoldForSearch lowers case and turns accented letters and
 * ligatures into plain letters, so queries and stored text compare alike. AppointmentFinder, built
 * over a JournalState, returns matching slot numbers ordered by start date and time. It also picks
 * from such a list the position of the first appointment not yet started, and it indexes only the
 * first AppointmentCount slots.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/find/AppointmentFinder.h"
#include "core/find/SearchFolding.h"
#include "core/store/AppointmentTable.h"

namespace pebble {
namespace {

TEST(SearchFolding, FoldsCaseAccentsAndLigaturesOfEveryLetterTheFileHolds)
{
    struct Case {
        const char* text;
        const char* folded;
    };
    // Sharp s, the ae and oe ligatures and thorn each become two letters, so folding can make a
    // text longer.
    const Case cases[] = {
        { "Caf\u00e9 CR\u00c8ME Br\u00fbl\u00e9e", "cafe creme brulee" },
        { "\u00c0\u00c1\u00c2\u00c3\u00c4\u00c5\u00c7\u00d1\u00d8\u00dd\u00ff\u0178", "aaaaaacnoyyy" },
        { "Stra\u00dfe \u00c6gir \u0152uvre \u00de\u00f3r", "strasse aegir oeuvre thor" },
        { "\u0160ibenik \u017d\u017eu", "sibenik zzu" },
        // A decomposed accent, as some keyboards type it, is dropped.
        { "Cafe\u0301", "cafe" },
        // Signs and characters the file cannot hold stay as they are.
        { "3\u00d74 \u00f7 \u20ac \u2192", "3\u00d74 \u00f7 \u20ac \u2192" },
        { "bad \xff byte", "bad \xff byte" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FoldForSearch(c.text), c.folded);
    }
}

class AppointmentFinderTest : public ::testing::Test {
protected:
    AppointmentFinderTest()
    {
        // Slots in an order other than the dates', two at the same start.
        Add("Dentist", "High Street", "09:30", "12/03/2024");  // 0
        Add("Caf\u00e9 with Ana", "", "08:00", "14/03/2024");  // 1
        Add("Yoga", "Gym", "18:00", "04/03/2024");               // 2
        Add("Team meeting", "Room 2", "14:00", "12/03/2024");   // 3
        Add("Call Ana", "", "14:00", "12/03/2024");             // 4
        Add("Pay rent", "", "09:00", "01/04/2024");             // 5
    }

    void Add(const char* description, const char* place, const char* time, const char* day)
    {
        AppendAppointment(state, description, place, time, day, {});
    }

    JournalState state;
};

TEST_F(AppointmentFinderTest, FindsWordsOfTheDescriptionOrPlaceAndTheDayTheDateReaderReads)
{
    const AppointmentFinder finder(state);
    struct Case {
        const char* query;
        std::vector<int> slots;
    };
    const Case cases[] = {
        { "", { 2, 0, 3, 4, 1, 5 } },
        { "   ", { 2, 0, 3, 4, 1, 5 } },
        { "cafe", { 1 } },
        { "CAF\u00c9", { 1 } },
        { "ana", { 4, 1 } },
        { "street", { 0 } },
        { "  dent  high ", { 0 } },
        // Every word must be found, each within the description or the place.
        { "ana call", { 4 } },
        { "dentist gym", {} },
        { "dentisthigh", {} },
        { "tist\nhigh", { 0 } },
        { "12/03/2024", { 0, 3, 4 } },
        { "12 March 2024", { 0, 3, 4 } },
        { "Tuesday, 12 March 2024", { 0, 3, 4 } },
        { "12/03", {} },
        { "31/02/2024", {} },
        { "xyz", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(finder.Matches(c.query), c.slots);
    }
}

TEST_F(AppointmentFinderTest, TheNextToComeIsTheFirstNotYetStartedOrElseTheLast)
{
    const AppointmentFinder finder(state);
    const std::vector<int> all = finder.Matches("");
    // NextToCome returns a position in the given list, not a slot. One starting exactly at the
    // given moment counts as not yet started: at 9:30 it gives position 1, the 09:30 slot, and at
    // 9:31 position 2. Past every start it gives the last position, and an empty list gives -1.
    EXPECT_EQ(finder.NextToCome(all, *Date::FromParts(2024, 3, 12, 9, 30)), 1);
    EXPECT_EQ(finder.NextToCome(all, *Date::FromParts(2024, 3, 12, 9, 31)), 2);
    EXPECT_EQ(finder.NextToCome(all, *Date::FromParts(2024, 1, 1)), 0);
    EXPECT_EQ(finder.NextToCome(all, *Date::FromParts(2025, 1, 1)), 5);
    EXPECT_EQ(finder.NextToCome(finder.Matches("ana"), *Date::FromParts(2024, 3, 13)), 1);
    EXPECT_EQ(finder.NextToCome({}, *Date::FromParts(2024, 3, 13)), -1);
}

TEST_F(AppointmentFinderTest, IndexesOnlyTheCountedSlots)
{
    // A stale record above the count, as a deletion's reload leaves it.
    state.AppointmentCount = 4;
    const AppointmentFinder finder(state);
    // With the count at 4, slots 4 and 5 are not indexed, so "rent" finds nothing and "ana" finds
    // only slot 1.
    EXPECT_EQ(finder.Size(), 4);
    EXPECT_EQ(finder.Matches("rent"), std::vector<int> {});
    EXPECT_EQ(finder.Matches("ana"), std::vector<int> { 1 });
}

} // namespace
} // namespace pebble

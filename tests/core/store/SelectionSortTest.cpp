#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "core/store/SelectionSort.h"

namespace pebble {
namespace {

// Entries are (key, identity); only the key is compared, so ties show where
// each entry ended up.
using Entry = std::pair<int, int>;

bool EarlierKey(const Entry& a, const Entry& b) { return a.first < b.first; }

// The textbook selection sort: the order the fast one must reproduce exactly.
void PlainSelectionSort(std::vector<Entry>& entries)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::size_t candidate = i;
        for (std::size_t j = i + 1; j < entries.size(); ++j) {
            if (EarlierKey(entries[j], entries[candidate]))
                candidate = j;
        }
        std::swap(entries[i], entries[candidate]);
    }
}

TEST(SelectionSort, ExchangesCarryTiesPastEachOther)
{
    std::vector<Entry> entries { { 10, 'A' }, { 10, 'C' }, { 9, 'B' } };
    SelectionSort(entries, EarlierKey);
    EXPECT_EQ(entries, (std::vector<Entry> { { 9, 'B' }, { 10, 'C' }, { 10, 'A' } }));
}

TEST(SelectionSort, MatchesThePlainSortOnManyTies)
{
    std::mt19937 random(2004);
    for (int round = 0; round < 2000; ++round) {
        const int size = static_cast<int>(random() % 40);
        const int distinctKeys = 1 + static_cast<int>(random() % 6);
        std::vector<Entry> entries;
        for (int i = 0; i < size; ++i)
            entries.push_back({ static_cast<int>(random() % distinctKeys), i });
        std::vector<Entry> expected = entries;
        PlainSelectionSort(expected);
        SelectionSort(entries, EarlierKey);
        ASSERT_EQ(entries, expected) << "round " << round;
    }
}

} // namespace
} // namespace pebble

#pragma once

#include <cstddef>
#include <limits>
#include <utility>
#include <vector>

namespace pebble {

// Reorders entries exactly as a selection sort does: each position in turn
// takes, by exchange, the earliest entry among the positions from it onward,
// the first of them when several tie. Those exchanges can carry an entry past
// an equal one, so the order of ties is the selection sort's own and no
// library sort gives it. A tree of minima over the positions finds each
// step's entry in logarithmic time, so a day with thousands of appointments
// sorts as quickly as any other.
template <typename Entry, typename Earlier>
void SelectionSort(std::vector<Entry>& entries, Earlier earlier)
{
    const std::size_t count = entries.size();
    if (count < 2)
        return;
    constexpr std::size_t done = std::numeric_limits<std::size_t>::max();
    std::size_t leaves = 1;
    while (leaves < count)
        leaves *= 2;
    // Leaf leaves + p names position p until that position is sorted; every
    // inner node names the earliest position below it, the leftmost on a tie.
    std::vector<std::size_t> tree(2 * leaves, done);
    const auto better = [&](std::size_t left, std::size_t right) {
        if (left == done)
            return right;
        if (right == done || !earlier(entries[right], entries[left]))
            return left;
        return right;
    };
    const auto refresh = [&](std::size_t position, std::size_t value) {
        std::size_t node = leaves + position;
        tree[node] = value;
        for (node /= 2; node > 0; node /= 2)
            tree[node] = better(tree[2 * node], tree[2 * node + 1]);
    };
    for (std::size_t position = 0; position < count; ++position)
        tree[leaves + position] = position;
    for (std::size_t node = leaves - 1; node > 0; --node)
        tree[node] = better(tree[2 * node], tree[2 * node + 1]);

    for (std::size_t position = 0; position + 1 < count; ++position) {
        const std::size_t candidate = tree[1];
        std::swap(entries[position], entries[candidate]);
        refresh(position, done);
        if (candidate != position)
            refresh(candidate, candidate);
    }
}

} // namespace pebble

#pragma once

#include <cstddef>

namespace pebble::testing {

// Allocations of this many bytes or more count as large.
inline constexpr std::size_t LargeAllocation = std::size_t { 1 } << 20;

// The `nth` large allocation from now on fails with std::bad_alloc, as on a
// machine short of memory; all others succeed. This test program replaces
// the global operator new to do it.
void FailLargeAllocation(int nth);

} // namespace pebble::testing

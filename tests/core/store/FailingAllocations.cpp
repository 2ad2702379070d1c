/*
 * Replaces the global operator new and delete with malloc and free, so that FailLargeAllocation
 * can make one chosen large allocation throw std::bad_alloc.
 */
#include "FailingAllocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace pebble::testing {

namespace {

std::atomic<int> largeUntilFailure { 0 };

} // namespace

void FailLargeAllocation(int nth)
{
    largeUntilFailure = nth;
}

} // namespace pebble::testing

void* operator new(std::size_t size)
{
    using pebble::testing::largeUntilFailure;
    // The count only goes down while armed; the nth large allocation brings it to zero and throws,
    // which leaves it disarmed.
    if (size >= pebble::testing::LargeAllocation && largeUntilFailure > 0 && --largeUntilFailure == 0)
        throw std::bad_alloc();
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

#pragma once

#include <cstddef>

namespace morvane::test
{

/** Counts the heap allocations (operator new in every form) that the current thread makes
    while the counter exists. The test binary replaces the global allocation functions.
*/
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter();
    ~ScopedAllocationCounter();

    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;

    std::size_t count() const;

private:
    std::size_t startCount;
    bool wasCounting;
};

} // namespace morvane::test

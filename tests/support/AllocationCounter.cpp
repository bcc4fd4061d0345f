/*
 * Replaces every global operator new with malloc or posix_memalign, and every operator delete with
 * free. Each allocation is counted while the allocating thread's counting flag is set.
 * ScopedAllocationCounter sets that flag for its lifetime, remembers the thread's count at
 * construction and reports the difference. It restores the earlier flag afterwards, so counters
 * can nest. Flag and count are thread_local, so allocations on other threads never count.
 */
#include "support/AllocationCounter.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace
{
thread_local bool counting = false;
thread_local std::size_t allocations = 0;

void* allocate (std::size_t size)
{
    if (counting)
        ++allocations;

    // A zero-size request gets one byte, because malloc(0) may return null, which orThrow would
    // report as bad_alloc.
    return std::malloc (size == 0 ? 1 : size);
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    if (counting)
        ++allocations;

    void* memory = nullptr;
    // posix_memalign needs an alignment that is a multiple of sizeof(void*), so smaller alignments
    // are raised to that.
    const auto align = std::max (static_cast<std::size_t> (alignment), sizeof (void*));
    // Returns null on failure: the nothrow forms pass this on, and the others throw through
    // orThrow.
    return posix_memalign (&memory, align, size == 0 ? 1 : size) == 0 ? memory : nullptr;
}

void* orThrow (void* memory)
{
    if (memory == nullptr)
        throw std::bad_alloc();

    return memory;
}
} // namespace

void* operator new (std::size_t size) { return orThrow (allocate (size)); }
void* operator new[] (std::size_t size) { return orThrow (allocate (size)); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size); }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { return allocate (size); }
void* operator new (std::size_t size, std::align_val_t a) { return orThrow (allocateAligned (size, a)); }
void* operator new[] (std::size_t size, std::align_val_t a) { return orThrow (allocateAligned (size, a)); }
void* operator new (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a, const std::nothrow_t&) noexcept { return allocateAligned (size, a); }

// Memory from both malloc and posix_memalign is released with free, so every form ignores its size
// and alignment arguments.
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { std::free (p); }
void operator delete (void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete[] (void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free (p); }

namespace morvane::test
{

// Starts from the thread's running count, so a nested counter reports only allocations made during
// its own lifetime.
ScopedAllocationCounter::ScopedAllocationCounter() : startCount (allocations), wasCounting (counting)
{
    counting = true;
}

ScopedAllocationCounter::~ScopedAllocationCounter()
{
    // Restores the earlier flag rather than clearing it, so an enclosing counter keeps counting.
    counting = wasCounting;
}

std::size_t ScopedAllocationCounter::count() const
{
    // Only allocations are counted; frees never lower the result.
    return allocations - startCount;
}

} // namespace morvane::test

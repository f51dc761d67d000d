// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/reliability/allocation_meter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Each block carries its size in a header as large as malloc's alignment, so
// that delete can count it down without a platform call.
constexpr std::size_t HeaderLength = alignof(std::max_align_t);

// Replaces the global operator new and delete so that the bytes held and their highest level can
// be read at any time. Allocate writes the size ahead of the block and Release reads it back, so
// both must agree on the header. The two counters serve the whole process: a new AllocationMeter
// resets the peak, also for a meter already running.
std::atomic<std::size_t> held{0};
std::atomic<std::size_t> peak{0};

void* Allocate(std::size_t size) noexcept
{
    void* block = std::malloc(size + HeaderLength);
    if (block == nullptr)
        return nullptr;
    *static_cast<std::size_t*>(block) = size;
    const std::size_t now = held.fetch_add(size) + size;
    std::size_t high = peak.load();
    // A failed exchange reloads high, so the loop ends once another thread has recorded as much; a
    // plain store could lower the peak.
    while (now > high && !peak.compare_exchange_weak(high, now)) {
    }
    return static_cast<char*>(block) + HeaderLength;
}

void Release(void* pointer) noexcept
{
    if (pointer == nullptr)
        return;
    void* block = static_cast<char*>(pointer) - HeaderLength;
    held.fetch_sub(*static_cast<std::size_t*>(block));
    std::free(block);
}

void* AllocateOrThrow(std::size_t size)
{
    if (void* p = Allocate(size))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }

namespace tavo::testing {

AllocationMeter::AllocationMeter() : start_(held.load())
{
    peak.store(start_);
}

std::size_t AllocationMeter::PeakBytes() const
{
    const std::size_t high = peak.load();
    // Avoids unsigned wrap-around if a later meter reset the peak below start_. From 1000 to a
    // peak of 1600 gives 600.
    return high > start_ ? high - start_ : 0;
}

} // namespace tavo::testing

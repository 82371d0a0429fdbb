/*
 * Replaces the plain global new and delete operators with versions over malloc and free that bump
 * an atomic counter while counting is on. The switch and the counter are shared by all threads,
 * and the AllocationCounter methods merely read or set them. In address sanitizer builds the
 * replacements are compiled out and the count stays 0.
 */
#include "engine/base/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define TAVLIN_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// A nested #if, because a preprocessor without __has_feature could not parse the test on the same
// line.
#define TAVLIN_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef TAVLIN_COUNT_ALLOCATIONS
#define TAVLIN_COUNT_ALLOCATIONS 1
#endif

namespace Engine {
namespace {

// Process-wide by nature: operator new has no context to find a counter through.
std::atomic<bool> counting{false};
// Relaxed order is enough: increments are not lost, and no other data depends on the count.
std::atomic<std::uint64_t> allocations{0};

}  // namespace

bool AllocationCounter::Available() {
    return TAVLIN_COUNT_ALLOCATIONS != 0;
}

void AllocationCounter::SetCounting(bool on) {
    counting.store(on, std::memory_order_relaxed);
}

bool AllocationCounter::IsCounting() {
    return counting.load(std::memory_order_relaxed);
}

std::uint64_t AllocationCounter::Count() {
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace Engine

#if TAVLIN_COUNT_ALLOCATIONS
namespace {

void* CountedAllocate(std::size_t size) {
    if (Engine::counting.load(std::memory_order_relaxed)) {
        Engine::allocations.fetch_add(1, std::memory_order_relaxed);
    }
    // malloc(0) may return null, which the callers would take for exhausted memory. The count is
    // raised before this, so failed attempts are included.
    return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

// The replaceable allocation functions (only the plain forms: aligned ones keep the library's own).
void* operator new(std::size_t size) {
    if (void* memory = CountedAllocate(size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* memory = CountedAllocate(size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAllocate(size);
}
// The delete forms must stay paired with the new forms above, whose memory comes from malloc.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
#endif

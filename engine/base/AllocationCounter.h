#pragma once

#include <cstdint>

namespace Engine {

// Counts the heap allocations made through operator new while counting is switched on; the
// performance overlay and the benchmarks read it to show allocations per frame. Switched off (the
// default) it costs one relaxed atomic load per allocation. In sanitizer builds the sanitizer owns
// operator new and Available() is false.
class AllocationCounter {
public:
    static bool Available();
    static void SetCounting(bool counting);
    static bool IsCounting();
    // Allocations counted since the process started (only while counting was on).
    static std::uint64_t Count();
};

}  // namespace Engine

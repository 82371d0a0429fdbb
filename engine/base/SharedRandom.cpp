/*
 * Draws numbers from one process-wide generator that both seeding calls restart, so each draw
 * moves the sequence on for all later callers.
 */
#include "engine/base/SharedRandom.h"

namespace Engine {

std::mt19937_64& SharedRandom::Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

int SharedRandom::Below(int n) {
    // Returns before the generator is touched, so a seeded sequence does not shift.
    if (n <= 0) {
        return 0;
    }
    return std::uniform_int_distribution<int>(0, n - 1)(Generator());
}

float SharedRandom::Fraction() {
    // 2^24 + 1 equally likely steps from 0 to 1 inclusive: exact in single precision at both ends.
    constexpr std::uint32_t Steps = 1u << 24;
    const auto step = std::uniform_int_distribution<std::uint32_t>(0, Steps)(Generator());
    // For example, step 2^23 gives 0.5 and step 2^24 gives exactly 1.
    return static_cast<float>(step) / static_cast<float>(Steps);
}

void SharedRandom::Seed(std::uint64_t seed) {
    Generator().seed(seed);
}

void SharedRandom::SeedFromEntropy() {
    std::random_device device;
    Generator().seed((static_cast<std::uint64_t>(device()) << 32) ^ device());
}

}  // namespace Engine
